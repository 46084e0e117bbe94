#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

/// The fuzzer's bytes read as UTF-8 text, as the parsers receive their input.
inline QString fuzzText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// Splits the bytes at the first newline: two inputs for parsers that take a pattern and a value.
inline std::pair<QString, QString> fuzzPair(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    const qsizetype newline = text.indexOf(u'\n');
    if (newline < 0)
        return {text, QString()};
    return {text.left(newline), text.mid(newline + 1)};
}
