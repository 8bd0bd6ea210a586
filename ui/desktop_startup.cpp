// SPDX-License-Identifier: MIT
// The start-up steps of the window program.
#include "ui/desktop_startup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <QtGlobal>

namespace millet {

namespace {

// "1.5" -> "2"; anything but a plain positive number -> unchanged.
std::string RoundFactor(std::string_view text) {
    // strtod needs a terminated string, and the view may be a slice that runs on into
    // ";HDMI-1=2.6".
    const std::string s(text);
    char* end = nullptr;
    const double factor = std::strtod(s.c_str(), &end);
    // Checking the end pointer keeps text such as "1.5x" whole instead of reading it as 1.5.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(factor) || factor <= 0) return s;
    // Halves round away from zero, so 2.5 gives 3; 0.4 gives 0, which the next line raises to 1.
    const long whole = std::lround(factor);
    return std::to_string(whole < 1 ? 1 : whole);
}

// Changes the process's own environment, so it has to run before Qt reads the variable. An unset
// variable stays unset.
void RoundVariable(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) return;
    const QByteArray value = qgetenv(name);
    const std::string rounded = RoundScaleFactors(std::string_view(value.constData(), value.size()));
    if (rounded != value.toStdString()) qputenv(name, QByteArray::fromStdString(rounded));
}

// What Qt said while the application object was being made, held back until
// it is known whether there is a display.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
// At namespace scope because a Qt message handler is a plain function and cannot carry state of
// its own.
std::vector<HeldMessage> heldMessages;

// Whether Qt's remarks so far say that the platform plugin was loaded but
// found no display to connect to (X11's "could not connect to display",
// Wayland's "Failed to create wl_display"), rather than that the plugin
// itself could not be found or loaded.
bool NoDisplayWasTheCause() {
    for (const HeldMessage& m : heldMessages) {
        if (m.text.contains(QLatin1String("could not connect to display"), Qt::CaseInsensitive) ||
            m.text.contains(QLatin1String("wl_display"))) {
            return true;
        }
    }
    return false;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The only fatal error while the application object is made is a
        // platform that could not be started: no display, or a display
        // plugin that could not be loaded (a QT_QPA_PLATFORM naming one
        // that is not installed, a plugin missing its libraries), which is
        // said with Qt's own words.
        if (NoDisplayWasTheCause()) {
            std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        } else {
            std::fprintf(stderr, "%s\n", kNoDisplayPluginMessage);
            for (const HeldMessage& m : heldMessages) std::fprintf(stderr, "%s\n", qPrintable(m.text.trimmed()));
            std::fprintf(stderr, "%s\n", qPrintable(text.trimmed()));
        }
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.category ? context.category : "", text});
}

}  // namespace

std::string RoundScaleFactors(std::string_view value) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = value.find(';', start);
        const std::string_view entry = value.substr(start, stop == std::string_view::npos ? stop : stop - start);
        // The last '=' splits the entry, so a screen name that itself contains '=' stays whole.
        const std::size_t equals = entry.rfind('=');
        if (equals == std::string_view::npos) {
            out += RoundFactor(entry);
        } else {
            out += std::string(entry.substr(0, equals + 1)) + RoundFactor(entry.substr(equals + 1));
        }
        // Leaving before the separator is added keeps the number of ';' the same: "1.5;" gives
        // "2;", its empty last entry unchanged.
        if (stop == std::string_view::npos) break;
        out += ';';
        start = stop + 1;
    }
    return out;
}

void UseWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    RoundVariable("QT_SCALE_FACTOR");
    RoundVariable("QT_SCREEN_SCALE_FACTORS");
}

QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void MakeApplicationOrExit(const std::function<void()>& makeApplication) {
    heldMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    makeApplication();
    // Must come before the replay: with HoldMessage still installed, each replayed message would
    // be appended to the vector being looped over.
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : heldMessages) {
        // The context borrows the category's characters from m, which outlives the call.
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.empty() ? nullptr : m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();
}

}  // namespace millet
