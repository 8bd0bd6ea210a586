// SPDX-License-Identifier: MIT
// Drawing the progress line.
#include "cli/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <streambuf>

namespace millet::cli {

std::string Grouped(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string Clock(double seconds) {
    const auto whole = static_cast<std::uint64_t>(std::max(0.0, seconds));
    const std::uint64_t h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    char text[32];
    if (h > 0) {
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(h),
                      static_cast<unsigned long long>(m), static_cast<unsigned long long>(s));
    } else {
        std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(m),
                      static_cast<unsigned long long>(s));
    }
    return text;
}

std::string ProgressText(const ProgressState& state) {
    std::string text = state.label + Grouped(state.done);
    if (state.total > 0) text += " / " + Grouped(state.total);
    if (!state.unit.empty()) text += " " + state.unit;
    std::optional<double> fraction = state.fraction;
    if (!fraction && state.total > 0) fraction = static_cast<double>(state.done) / static_cast<double>(state.total);
    if (fraction) text += "  " + std::to_string(static_cast<int>(std::floor(std::clamp(*fraction, 0.0, 1.0) * 100))) + "%";
    const double rate = state.seconds > 0 ? static_cast<double>(state.done) / state.seconds : 0;
    if (state.seconds >= 0.5) text += "  " + Grouped(static_cast<std::uint64_t>(rate)) + "/s";
    text += "  " + Clock(state.seconds) + " elapsed";
    // The time left at the rate so far, once there is a rate to go by.
    if (fraction && *fraction > 0 && state.seconds >= 0.5) {
        const double left = state.seconds * (1 - std::min(*fraction, 1.0)) / *fraction;
        text += "  " + Clock(std::ceil(left)) + " left";
    }
    return text;
}

// Collects a message until its line end and hands it over whole, so that a
// message never lands in the middle of the progress line.
class ProgressLine::MessageBuffer : public std::streambuf {
public:
    explicit MessageBuffer(ProgressLine& line) : line(line) {}

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        pending += traits_type::to_char_type(ch);
        if (pending.back() == '\n') Hand();
        return ch;
    }
    std::streamsize xsputn(const char* text, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(text[i]));
        return n;
    }
    int sync() override {
        if (!pending.empty()) Hand();
        return 0;
    }

private:
    void Hand() {
        const std::lock_guard guard(line.lock);
        line.ClearLocked();
        if (!line.WriteLocked(pending)) line.messagesFailed = true;
        pending.clear();
    }
    ProgressLine& line;
    std::string pending;
};

ProgressLine::ProgressLine(Settings settings) : settings(settings) {
    runStart = stageStart = std::chrono::steady_clock::now();
    messageBuffer = std::make_unique<MessageBuffer>(*this);
    messages = std::make_unique<std::ostream>(messageBuffer.get());
    drawer = std::thread([this] { Run(); });
}

ProgressLine::~ProgressLine() {
    Finish();
}

void ProgressLine::Stage(std::string newLabel, std::uint64_t newTotal, std::string newUnit) {
    const std::lock_guard guard(lock);
    label = std::move(newLabel);
    total = newTotal;
    unit = std::move(newUnit);
    done.store(0, std::memory_order_relaxed);
    stageStart = std::chrono::steady_clock::now();
    staged = true;
    // A line shown from the start, or already showing, shows the new stage
    // at once, before its first count: "0 / 3,000", however soon the drawing
    // thread gets its turn.
    if (!stopping && (settings.atOnce || everDrawn)) DrawLocked();
    wake.notify_all();
}

std::ostream& ProgressLine::Messages() {
    return *messages;
}

void ProgressLine::Finish() {
    {
        const std::lock_guard guard(lock);
        if (finished) return;
        finished = true;
        stopping = true;
    }
    wake.notify_all();
    drawer.join();
    messages->flush();
    const std::lock_guard guard(lock);
    ClearLocked();
}

void ProgressLine::Run() {
    std::unique_lock guard(lock);
    // Nothing to show before the first stage.
    wake.wait(guard, [this] { return stopping || staged; });
    auto next = everDrawn ? std::chrono::steady_clock::now() + settings.interval
                          : runStart + (settings.atOnce ? std::chrono::milliseconds(0) : settings.delay);
    for (;;) {
        if (wake.wait_until(guard, next, [this] { return stopping; })) return;
        DrawLocked();
        next = std::chrono::steady_clock::now() + settings.interval;
    }
}

void ProgressLine::DrawLocked() {
    ProgressState state;
    state.label = label;
    state.done = done.load(std::memory_order_relaxed);
    state.total = total;
    state.unit = unit;
    if (const std::uint64_t of = inputBytes.load(std::memory_order_relaxed); of > 0) {
        state.fraction = static_cast<double>(bytes.load(std::memory_order_relaxed)) / static_cast<double>(of);
    }
    state.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stageStart).count();
    std::string text = ProgressText(state);
    // A line as wide as the terminal would wrap, and a carriage return could
    // not take it back. The width is asked at every draw, so a terminal
    // narrowed or widened during the run (SIGWINCH) is followed.
    const std::size_t room = RoomLocked();
    if (text.size() > room) text.resize(room);
    // Spaces cover what is left of a longer line drawn before, as far as
    // the terminal is wide now.
    const std::size_t width = text.size();
    const std::size_t covered = std::min(shownWidth, room);
    if (width < covered) text.append(covered - width, ' ');
    text.insert(text.begin(), '\r');
    WriteLocked(text);
    shownWidth = std::max(width, covered);
    everDrawn = true;
}

std::size_t ProgressLine::RoomLocked() const {
    winsize size{};
    if (::ioctl(settings.fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col - 1u;
    return std::numeric_limits<std::size_t>::max();
}

void ProgressLine::ClearLocked() {
    if (shownWidth == 0) return;
    std::string blank(std::min(shownWidth, RoomLocked()) + 2, ' ');
    blank.front() = '\r';
    blank.back() = '\r';
    WriteLocked(blank);
    shownWidth = 0;
}

bool ProgressLine::WriteLocked(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(settings.fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // the line is a courtesy: a failing terminal ends it quietly
        written += static_cast<std::size_t>(n);
    }
    return true;
}

ReadBytes CountingLines(ReadBytes read, ProgressLine& line) {
    return [read = std::move(read), &line](char* buffer, std::size_t size) -> std::ptrdiff_t {
        const std::ptrdiff_t n = read(buffer, size);
        if (n > 0) {
            const auto feeds = static_cast<std::uint64_t>(std::count(buffer, buffer + n, '\n'));
            line.done.fetch_add(feeds, std::memory_order_relaxed);
            line.bytes.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
        }
        return n;
    };
}

}  // namespace millet::cli
