#pragma once

#include <algorithm>
#include <random>
#include <vector>

namespace tarnwick::frames {

/// Chance that falls the same way on every machine. The standard fixes the output of its engines,
/// but not that of its distributions or of `std::shuffle`. Never throw twice among the arguments
/// of one call: their order is not fixed either.
class Dice {
public:
    explicit Dice(int seed) : engine_(static_cast<unsigned>(seed)) {}

    /// From 0 to `count - 1`: the lowest of `throws` throws, so more of them lean towards 0.
    int below(int count, int throws = 1) {
        int lowest = count;
        for (int i = 0; i < throws; ++i) {
            lowest = std::min(lowest, static_cast<int>(engine_() % static_cast<unsigned>(count)));
        }
        return lowest;
    }

    template <class T>
    std::vector<T> shuffled(std::vector<T> items) {
        for (auto left = static_cast<int>(items.size()); left > 1; --left) {
            std::swap(items[left - 1], items[below(left)]);
        }
        return items;
    }

private:
    std::mt19937 engine_;
};

} // namespace tarnwick::frames
