// The text import of columns over arbitrary bytes. Whatever imports must export, in either
// notation, to a text that imports to the same columns and the same pattern.

#include "FuzzTarget.h"

#include "systems/TextColumns.h"

#include <QByteArray>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TextColumns::ReadResult first = TextColumns::parse(bytes);
    if (!first) {
        FUZZ_CHECK(!first.error().message.isEmpty());
        return 0;
    }
    const TextColumns::Columns &a = first.value();
    FUZZ_CHECK(a.count > 0 && a.count <= TextColumns::MaxColumns);
    FUZZ_CHECK(a.codes.size() == std::size_t(a.count) * 13);

    const std::vector<std::uint8_t> flags(std::size_t(a.count), 1);
    for (const TextColumns::Notation notation : {TextColumns::Notation::Digits, TextColumns::Notation::Letters}) {
        const QByteArray text = TextColumns::format(a.codes, flags, notation);
        FUZZ_CHECK(text.endsWith('\n'));
        const TextColumns::ReadResult second = TextColumns::parse(text);
        FUZZ_CHECK(second.ok());
        FUZZ_CHECK(second.value().count == a.count);
        FUZZ_CHECK(second.value().codes == a.codes);
        FUZZ_CHECK(second.value().pattern == a.pattern);
    }
    return 0;
}
