// SPDX-License-Identifier: MIT
// The batch tool's files, each either complete under its name or not there
// at all, whatever fails, written by the one file writer both programs share
// (platform/atomic_file.h, which gives the rules for names already taken and
// for links): these are its messages and the run's output folder, opened
// once, so that a folder renamed during a run keeps receiving the files.
#pragma once

#include <string>
#include <string_view>

#include "cli/outcome.h"
#include "platform/atomic_file.h"

namespace millet::cli {

// A folder opened once, for the files of a run.
class OutputFolder {
public:
    // Opens `dir` ("" for the current folder), and checks that it is a folder
    // in which a file can be created (one is created and removed to find
    // out). On failure the message names the folder.
    Outcome Open(const std::string& dir);

    int Fd() const { return fd.Get(); }

    // `name` inside the folder as the user named it, for messages.
    std::string Shown(const std::string& name) const;

private:
    UniqueFd fd;
    std::string path;
};

// Success when `dir` is an existing folder in which a file can be created;
// otherwise a message naming the folder (OutputFolder::Open).
Outcome CheckOutputFolder(const std::string& dir);

// A file being written, by the shared writer, with the batch tool's
// messages: "cannot write '<shown>': <reason>".
class PendingFile {
public:
    // Starts the file `name` of `folder` by the writer's rules; `shown`
    // names it in messages.
    Outcome Create(int folder, const std::string& name, const std::string& shown);

    // Writes all of `bytes`. After the first failure nothing more is
    // written, and every later call and Commit fail with the same reason.
    Outcome Write(std::string_view bytes);

    // The errno of the first failed write, or 0.
    int Error() const { return file.Error(); }

    // Puts the file under its name (AtomicFile::Commit); the sheet is made
    // `durable`, the many small puzzle files are not.
    Outcome Commit(bool durable = false);

    // Drops the new file, if there is one.
    void Discard() { file.Discard(); }

    const std::string& Shown() const { return shown; }

private:
    Outcome Failure(int reason) const;

    AtomicFile file;
    std::string shown;
};

// Writes `bytes` to `name` in `folder` through a PendingFile.
Outcome WriteFileAtomically(const OutputFolder& folder, const std::string& name, std::string_view bytes);

// The same for a path: its folder is opened for this one file.
Outcome WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace millet::cli
