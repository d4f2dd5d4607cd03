#include "results/CodePage1250.h"

#include <QHash>
#include <QSysInfo>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace {

// The code page is single-byte, so iconv is asked once for each of the 256 bytes and the answers
// are kept: a file of 10,000 rounds then decodes without 200,000 calls into iconv.
struct Mapping
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;
};

char16_t decodeByte(iconv_t cd, unsigned char byte)
{
    char in[1] = {static_cast<char>(byte)};
    char16_t out[2] = {};
    char *inPtr = in;
    auto *outPtr = reinterpret_cast<char *>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0 || outLeft != sizeof out - sizeof(char16_t))
        return byte; // undefined in the code page: the control character of that number
    return out[0];
}

const Mapping &mapping()
{
    static const Mapping m = [] {
        Mapping built;
        // UTF-16 in the machine's order, without a byte order mark.
        const char *unicode = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
        const iconv_t cd = iconv_open(unicode, "CP1250");
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            // Without iconv (a C library without the code page) only ASCII is certain.
            const char16_t c = cd == reinterpret_cast<iconv_t>(-1) ? (b < 0x80 ? char16_t(b) : char16_t(0xfffd))
                                                                   : decodeByte(cd, byte);
            built.toUnicode[static_cast<std::size_t>(b)] = c;
            if (c != 0xfffd)
                built.fromUnicode.insert(c, byte);
        }
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
        return built;
    }();
    return m;
}

} // namespace

namespace CodePage1250 {

QString decode(QByteArrayView bytes)
{
    const Mapping &m = mapping();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(m.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

std::optional<QByteArray> encode(QStringView text)
{
    const Mapping &m = mapping();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes[i] = static_cast<char>(c);
            continue;
        }
        const auto found = m.fromUnicode.constFind(c);
        if (found == m.fromUnicode.constEnd())
            return std::nullopt;
        bytes[i] = static_cast<char>(found.value());
    }
    return bytes;
}

} // namespace CodePage1250
