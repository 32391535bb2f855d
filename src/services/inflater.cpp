#include "services/inflater.h"

#include <array>

namespace tarnwick::services {
namespace {

/// Added to the window size, it lets the stream's header say whether it is gzip or deflate.
constexpr int eitherHeader = 32;

} // namespace

Inflater::Inflater() {
    // Should this fail, so does every call of `inflate`.
    inflateInit2(&stream_, MAX_WBITS + eitherHeader);
}

Inflater::~Inflater() {
    inflateEnd(&stream_);
}

Status Inflater::decode(std::string_view bytes,
                        const std::function<Status(std::string_view)>& take) {
    stream_.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream_.avail_in = uInt(bytes.size());
    // What zlib holds back for want of room comes with later bytes: a stream ends with a checksum.
    while (stream_.avail_in > 0) {
        // Several streams may follow one another.
        if (!isInStream_) {
            inflateReset(&stream_);
        }
        std::array<char, 16384> piece;
        stream_.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream_.avail_out = piece.size();
        const int code = inflate(&stream_, Z_NO_FLUSH);
        if (code != Z_OK && code != Z_STREAM_END) {
            return fail("the body cannot be decoded: {}", stream_.msg ? stream_.msg : zError(code));
        }
        isInStream_ = code == Z_OK;
        if (Status taken = take({piece.data(), piece.size() - stream_.avail_out}); !taken) {
            return taken;
        }
    }
    return {};
}

Status Inflater::finish() const {
    return isInStream_ ? fail("the body cannot be decoded: it breaks off") : Status();
}

} // namespace tarnwick::services
