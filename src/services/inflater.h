#pragma once

// Private to services/.

#include "base/result.h"

#include <zlib.h>

#include <functional>
#include <string_view>

namespace tarnwick::services {

/// Decodes a body in HTTP's gzip or deflate encoding as it arrives. libcurl could, but it takes a
/// stream that breaks off for a whole one.
class Inflater {
public:
    Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater();

    /// Hands what `bytes` decode to to `take`, piece by piece, until the first failure.
    Status decode(std::string_view bytes, const std::function<Status(std::string_view)>& take);
    /// Fails if the bytes so far end in the middle of a stream.
    Status finish() const;

private:
    z_stream stream_{};
    bool isInStream_ = false;
};

} // namespace tarnwick::services
