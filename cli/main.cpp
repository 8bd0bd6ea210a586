// millet-gen: makes puzzles in batches from the window's engine.
int main() { return 0; }
