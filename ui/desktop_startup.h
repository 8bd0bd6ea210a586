// SPDX-License-Identifier: MIT
// Start-up steps that fit the window program to the desktop it runs on:
// whole-number scaling on high-density screens, Qt's own texts (file dialog,
// message boxes) in the user's language, and a plain message instead of an
// abort when there is no display to open the window on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class QCoreApplication;
class QLocale;
class QTranslator;

namespace millet {

// The board and its sprites are 1-pixel artwork: scaled by a fraction, its
// lines come out at uneven widths. Called before the application object
// exists, this makes every scale factor a whole number: the one Qt derives
// from the screen's density (Xft.dpi, for instance) is rounded by Qt's own
// rounding policy, and the factors asked for in QT_SCALE_FACTOR and
// QT_SCREEN_SCALE_FACTORS, which Qt would take as they stand, are rounded
// here. A factor of 1 stays 1.
void UseWholeScaleFactors();

// One of those variables' values with each factor rounded to the nearest
// whole number, at least 1: "1.5" gives "2", "DP-1=1.25;HDMI-1=2.6" gives
// "DP-1=1;HDMI-1=3". Entries that are not numbers are kept as they are.
std::string RoundScaleFactors(std::string_view value);

// Loads Qt's translation of its own texts (qtbase_<language>.qm from Qt's
// translations folder) for `locale` and installs it in `app`, which owns it.
// Returns the translator, or null when Qt has no translation for that
// language (English, for one, needs none). The window's own captions are
// Japanese whatever the locale.
QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale);

// Runs `makeApplication`, which creates the application object. When Qt
// cannot start its platform, which it treats as fatal and answers with an
// abort, the program exits with status 1 instead, after one line saying that
// it needs a graphical session where no display could be reached, or, where
// the display plugin itself could not be loaded, a line saying so followed
// by Qt's own words. Qt's other remarks made meanwhile are passed on once
// the application object exists.
void MakeApplicationOrExit(const std::function<void()>& makeApplication);

// The line printed when there is no display.
inline constexpr char kNoDisplayMessage[] =
    "millet: no display to open the window on: millet is a desktop program and needs a graphical session";
// The line printed, before Qt's words, when the display plugin could not be
// loaded.
inline constexpr char kNoDisplayPluginMessage[] = "millet: the display plugin could not be loaded; Qt says:";

}  // namespace millet
