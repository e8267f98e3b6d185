#pragma once
#include <QString>
#include <optional>
#include <utility>

// What an entry window loaded for its key, as a save compares it with what is stored under the
// write lock, so that nothing stored since the window loaded it is overwritten without a word:
// - the entry's own row(s) as read: nothing when none was stored under the key (a new entry);
// - for an entry whose figures are computed from other rows (an update from its projection and
//   monthly plan, a final declaration from the update or projection it starts from), those rows
//   as read: its sources. Empty when none were read (a catalogue's entry, or an entry the user
//   kept under a key corrected since): then they are not compared.
// Only the columns the windows show or save are read: a print's form number is no change.
class HuellaFila {
public:
    HuellaFila() = default;
    HuellaFila(std::nullopt_t) {}
    HuellaFila(QString fila) : fila_(std::move(fila)) {}
    HuellaFila(std::optional<QString> fila, QString fuentes) : fila_(std::move(fila)), fuentes_(std::move(fuentes)) {}

    // Whether the entry's own row was stored.
    bool has_value() const { return fila_.has_value(); }
    explicit operator bool() const { return has_value(); }
    const std::optional<QString>& fila() const { return fila_; }
    const QString& fuentes() const { return fuentes_; }
    void reset() { *this = HuellaFila(); }

    bool operator==(const HuellaFila&) const = default;

private:
    std::optional<QString> fila_;
    QString fuentes_;
};
