#pragma once

#include <string>
#include <vector>

namespace tarnwick::bench {

/// The processor time of one benchmark divided by that of another. Unlike a time, a ratio from one
/// run means much the same on every machine.
struct Ratio {
    /// What the figure says and what it should be: "Pango / ours (at least 3)".
    std::string caption;
    /// Benchmarks, named as the report names them: "append/1000".
    std::string dividend;
    std::string divisor;
};

/// A benchmark program's `main`: runs the registered benchmarks, then prints the ratios, each from
/// the fastest repetition of its two. Fails if a benchmark reports an error, or if a ratio lacks
/// one that no filter has left out.
int runAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

} // namespace tarnwick::bench
