#pragma once

#include <QTranslator>

// The command-line parser's own texts (the usage line, the headings of --help, a missing or
// unexpected value) in Czech, from the program itself: --help reads the same whether Qt's
// translations are installed or not.
namespace Cli {

class ParserTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override;
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
};

} // namespace Cli
