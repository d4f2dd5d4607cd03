// Turns a fixture written as hexadecimal bytes into the binary file it describes, so the system
// files the CLI tests read stay readable and commented in the repository. Whitespace separates
// bytes; "#" starts a comment that runs to the end of the line.

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: hex2bin INPUT.hex OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "hex2bin: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string bytes;
    int pending = -1;
    int lineNumber = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '#') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            --i;
            continue;
        }
        if (ch == '\n')
            ++lineNumber;
        if (std::isspace(ch)) {
            if (pending >= 0) {
                std::fprintf(stderr, "hex2bin: %s:%d: odd number of hex digits\n", argv[1], lineNumber);
                return 1;
            }
            continue;
        }
        if (!std::isxdigit(ch)) {
            std::fprintf(stderr, "hex2bin: %s:%d: not a hex digit: %c\n", argv[1], lineNumber, ch);
            return 1;
        }
        const int value = std::isdigit(ch) ? ch - '0' : std::tolower(ch) - 'a' + 10;
        if (pending < 0) {
            pending = value;
        } else {
            bytes.push_back(static_cast<char>(pending * 16 + value));
            pending = -1;
        }
    }
    if (pending >= 0) {
        std::fprintf(stderr, "hex2bin: %s: odd number of hex digits at the end\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
