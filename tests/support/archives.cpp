/*
 * Builds an archive with libzip in a scratch folder and returns its bytes before the folder goes.
 */
#include "support/archives.h"

#include <sys/stat.h>
#include <zip.h>

namespace tarnwick::test {

std::string zipOf(const FileTree& files) {
    const ScratchFolder folder;
    zip_t* archive = zip_open((folder / "a.zip").c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, contents] : files) {
        // The data is not copied, and libzip reads it only in `zip_close`, so `files` must stay
        // alive until then.
        zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
        if (name.ends_with('@')) {
            // Unix keeps the file mode in the upper 16 bits; the entry's contents are the link's
            // target.
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t{S_IFLNK} << 16);
        }
    }
    zip_close(archive);
    return folder.read("a.zip");
}

} // namespace tarnwick::test
