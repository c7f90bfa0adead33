#include "lists/work_shape.h"

#include <algorithm>

#include "platform/io/processors.h"

namespace kvor::lists {
namespace {

WorkShape chosen;

}  // namespace

WorkShape CurrentWorkShape() noexcept {
    WorkShape shape = chosen;
    if (shape.threads == 0) {
        shape.threads = std::min(UsableProcessors(), WorkShape::kMostThreads);
    }
    shape.threads = std::max(shape.threads, 1U);
    if (shape.block_bytes == 0) {
        shape.block_bytes = WorkShape::kBlockBytes;
    }
    if (shape.part_repeats == 0 || shape.part_repeats > WorkShape::kPartRepeats) {
        shape.part_repeats = WorkShape::kPartRepeats;
    }
    return shape;
}

ScopedWorkShape::ScopedWorkShape(WorkShape shape) noexcept : before_(chosen) {
    chosen = shape;
}

ScopedWorkShape::~ScopedWorkShape() {
    chosen = before_;
}

}  // namespace kvor::lists
