// The file menu's commands.
#include "ui/form1.h"

namespace millet {

// TODO: opening and saving are not written yet.
void Form1::menO_Click() {}
void Form1::menS_Click() {}
void Form1::RedrawBoard() {}

}  // namespace millet
