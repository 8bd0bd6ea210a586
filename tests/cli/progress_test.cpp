// SPDX-License-Identifier: MIT
// The progress line's text, and what the line writes: redrawn in place,
// messages on lines of their own, cleared at the end.
#include "cli/progress.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace millet::cli {
namespace {

TEST(ProgressText, FiguresOfARunAndOfAReading) {
    const struct Case {
        ProgressState state;
        const char* text;
    } kCases[] = {
        {{"", 1'234'567, 10'000'000, "", std::nullopt, 27.3},
         "1,234,567 / 10,000,000  12%  45,222/s  0:27 elapsed  3:14 left"},
        {{"", 0, 3000, "", std::nullopt, 0}, "0 / 3,000  0%  0:00 elapsed"},
        {{"", 3000, 3000, "", std::nullopt, 2}, "3,000 / 3,000  100%  1,500/s  0:02 elapsed  0:00 left"},
        {{"", 52'000, 0, "lines", std::nullopt, 1.15}, "52,000 lines  45,217/s  0:01 elapsed"},
        {{"", 52'000, 0, "lines", 0.25, 10}, "52,000 lines  25%  5,200/s  0:10 elapsed  0:30 left"},
        {{"drawing the sheet: ", 10, 20, "", std::nullopt, 4000},
         "drawing the sheet: 10 / 20  50%  0/s  1:06:40 elapsed  1:06:40 left"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ProgressText(c.state), c.text);
    }
    EXPECT_EQ(Grouped(0), "0");
    EXPECT_EQ(Grouped(999), "999");
    EXPECT_EQ(Grouped(1000), "1,000");
    EXPECT_EQ(Grouped(18446744073709551615u), "18,446,744,073,709,551,615");
    EXPECT_EQ(Clock(59.9), "0:59");
    EXPECT_EQ(Clock(3600), "1:00:00");
}

// Reads from `fd` into `bytes` until they hold `text` at or after `from`, for
// at most a minute, or (with no text) to the end.
bool ReadUntil(int fd, std::string& bytes, const std::string& text = "", std::size_t from = 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    char buffer[4096];
    while (text.empty() || bytes.find(text, from) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd in{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&in, 1, static_cast<int>(left.count())) <= 0) return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return text.empty();
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// The line drawn into a pipe: each draw starts with a carriage return and
// covers a longer line before it; a message clears the line first and ends
// in its own line end; Finish blanks the line and returns the cursor.
TEST(ProgressLine, DrawsInPlaceKeepsMessagesWholeAndClearsAtTheEnd) {
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    std::string bytes;
    {
        ProgressLine line({.fd = pipe[1], .atOnce = true, .interval = std::chrono::milliseconds(5)});
        line.Stage("", 1000);
        line.done = 999;
        // The stage was drawn as it began, before anything was counted.
        // Each step once the line has shown the one before.
        EXPECT_TRUE(ReadUntil(pipe[0], bytes, "\r999 / 1,000"));
        line.Messages() << "millet-gen: line " << 7 << ": bad\n";
        line.done = 1000;
        EXPECT_TRUE(ReadUntil(pipe[0], bytes, "millet-gen: line 7: bad\n"));
        EXPECT_TRUE(ReadUntil(pipe[0], bytes, "\r1,000 / 1,000", bytes.find("millet-gen: line 7")));
        // A new stage shows at once, from 0.
        const std::size_t staged = bytes.size();
        line.Stage("drawing the sheet: ", 20);
        line.done = 20;
        EXPECT_TRUE(ReadUntil(pipe[0], bytes, "\rdrawing the sheet: 20 / 20", staged));
        line.Finish();
        EXPECT_TRUE(line.Drawn());
    }
    ::close(pipe[1]);
    EXPECT_TRUE(ReadUntil(pipe[0], bytes));
    ::close(pipe[0]);

    // Stage() drew the line at once, before the 999 was set.
    ASSERT_TRUE(bytes.starts_with("\r0 / 1,000  0%  0:00 elapsed")) << bytes;
    const std::size_t message = bytes.find("millet-gen: line 7: bad\n");
    ASSERT_NE(message, std::string::npos) << bytes;
    EXPECT_LT(bytes.find("\r999 / 1,000  99%"), message) << bytes;
    EXPECT_EQ(bytes[message - 1], '\r') << "the line is cleared before the message";
    EXPECT_NE(bytes.find("\r1,000 / 1,000  100%", message), std::string::npos) << bytes;
    // The end: blanks over the widest line drawn, and the cursor back.
    const std::size_t sheet = bytes.find("\rdrawing the sheet: 0 / 20  0%");
    EXPECT_GT(sheet, bytes.find("\r1,000 / 1,000  100%")) << bytes;
    EXPECT_NE(sheet, std::string::npos) << bytes;
    const std::size_t lastDraw = bytes.rfind("\rdrawing the sheet: 20 / 20");
    const std::size_t width = bytes.find('\r', lastDraw + 1) - lastDraw - 1;
    std::string blank(width + 2, ' ');
    blank.front() = blank.back() = '\r';
    EXPECT_TRUE(bytes.ends_with(blank)) << bytes;
}

// A run shorter than the delay draws nothing at all.
TEST(ProgressLine, AShortRunDrawsNothing) {
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    {
        ProgressLine line({.fd = pipe[1], .atOnce = false, .delay = std::chrono::seconds(60)});
        line.Stage("", 10);
        line.done = 10;
        line.Messages() << "a message\n";
        line.Finish();
        EXPECT_FALSE(line.Drawn());
    }
    ::close(pipe[1]);
    char buffer[64];
    const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
    ::close(pipe[0]);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), "a message\n");
}

}  // namespace
}  // namespace millet::cli
