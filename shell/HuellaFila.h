#pragma once
#include <QString>
#include <optional>

// What an entry window loaded for its key: nothing when no row was stored under the key (a new
// entry), else a fingerprint text of the stored row(s) as read. A save compares it with what is
// stored under the write lock, so that a row another copy stored, changed or deleted since the
// window loaded it is never overwritten without a word.
using HuellaFila = std::optional<QString>;
