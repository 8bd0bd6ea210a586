// SPDX-License-Identifier: MIT
// The file dialog as the window sees it: one object for both file commands,
// so the name chosen last, in either dialog, is the name the next one offers.
// The Qt version (QtFileChooser) wraps QFileDialog and QMessageBox; tests
// answer with a fixed path or a cancel and record the messages.
#pragma once

#include <optional>

#include <QString>

namespace millet {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path of an existing puzzle file, or nothing when the user cancels.
    virtual std::optional<QString> ChooseOpenPath() = 0;
    // The path to save to (the user has agreed to replace an existing file),
    // or nothing when the user cancels.
    virtual std::optional<QString> ChooseSavePath() = 0;
    // Tells the user that a file command failed; `message` names the file and
    // the reason. Returns once the user has seen it.
    virtual void ShowFailure(const QString& message) = 0;
};

}  // namespace millet
