#pragma once

#include "support/scratch_folder.h"

namespace tarnwick::test {

/// The bytes of a zip archive of `files`, not compressed, so that a test can damage what it likes.
/// A name that ends with "@" becomes a symbolic link.
std::string zipOf(const FileTree& files);

} // namespace tarnwick::test
