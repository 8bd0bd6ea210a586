// SPDX-License-Identifier: MIT
// Test main for the tests that open a window: the offscreen platform at a
// fixed scale, so that widget geometry and pixels are the same on every
// machine, one QApplication for all tests, and a configuration folder of
// the test's own, so that no setting of the user's (the window's zoom)
// reaches the window and none is written for the user.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Only where the caller has not chosen otherwise (ctest sets them too).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    setenv("QT_SCALE_FACTOR", "1", 0);
    setenv("QT_FONT_DPI", "96", 0);
    const char* tmp = std::getenv("TMPDIR");
    std::string config = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/millet-test-config-XXXXXX";
    if (::mkdtemp(config.data()) == nullptr) return 2;
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        status = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return status;
}
