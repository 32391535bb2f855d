#include "services/unzip.h"

#include "base/console.h"

#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <vector>

namespace tarnwick::services {
namespace {

using Archive = Owned<zip_t, zip_discard>;

Result<Archive> open(const Path& file) {
    int code = 0;
    if (Archive archive{zip_open(file.c_str(), ZIP_RDONLY, &code)}) {
        return archive;
    }
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    Failure failure{zip_error_strerror(&error)};
    zip_error_fini(&error);
    return failure;
}

bool isSymbolicLink(zip_t* archive, zip_uint64_t index) {
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, nullptr, &attributes);
    return S_ISLNK(attributes >> 16);
}

/// The names of all entries, if all are safe.
Result<std::vector<std::string>> listEntries(zip_t* archive) {
    std::vector<std::string> names(zip_get_num_entries(archive, 0));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const char* name = zip_get_name(archive, i, 0);
        names[i] = name != nullptr ? name : "";
        if (names[i].empty() || disk::leavesItsFolder(names[i]) || isSymbolicLink(archive, i)) {
            return fail("the entry '{}' is not safe", printable(names[i]));
        }
    }
    return names;
}

Status copyEntry(zip_t* archive, zip_uint64_t index, disk::Writer& writer,
                 const std::stop_token& stop) {
    const Owned<zip_file_t, zip_fclose> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        return Failure{zip_strerror(archive)};
    }
    std::array<char, std::size_t{64} * 1024> buffer;
    while (!stop.stop_requested()) {
        // The checksum is checked by the read that reaches the end.
        const zip_int64_t size = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (size <= 0) {
            return size == 0 ? Status() : Failure{zip_file_strerror(entry.get())};
        }
        if (auto written = writer.write({buffer.data(), std::size_t(size)}); !written) {
            return written;
        }
    }
    return fail("given up");
}

Status extract(const Path& file, const Path& folder, const std::stop_token& stop) {
    const auto archive = open(file);
    if (!archive) {
        return archive.failure();
    }
    const auto names = listEntries(archive->get());
    if (!names) {
        return names.failure();
    }
    Status status = disk::createFolders(folder);
    for (std::size_t i = 0; status && i < names->size(); ++i) {
        const std::string& name = (*names)[i];
        const auto fill = [&](disk::Writer& out) {
            return copyEntry(archive->get(), i, out, stop);
        };
        status = name.ends_with('/') ? disk::createFolders(folder / name)
                                     : disk::replace(folder / name, fill);
    }
    return status;
}

} // namespace

Status unzip(const Path& archive, const Path& folder, const std::stop_token& stop) {
    const Status status = extract(archive, folder, stop);
    return status ? status
                  : fail("cannot unzip {}: {}", archive.string(), status.failure().message);
}

} // namespace tarnwick::services
