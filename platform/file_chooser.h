// The file dialog as the window sees it: one object for both commands, so the
// name chosen last is offered by the next dialog. The Qt version wraps
// QFileDialog; tests answer it with a fixed path or a cancel.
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
    // Tells the user that a file command failed.
    virtual void ShowFailure(const QString& message) = 0;
};

}  // namespace millet
