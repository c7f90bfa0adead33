// How the engine reads a list that the window names.
#pragma once

#include "apps/kvor-lists/list_job.h"
#include "lists/list_reader.h"

namespace kvor::lists_window {

// The source's sheet and column, where it names them.
inline lists::ReadOptions ReadingOf(const ListSource& source) {
    lists::ReadOptions options;
    if (!source.sheet.empty()) {
        options.sheet = source.sheet;
    }
    if (!source.column.empty()) {
        options.column = source.column;
    }
    return options;
}

}  // namespace kvor::lists_window
