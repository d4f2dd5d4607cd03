#pragma once

#include "systems/TextColumns.h"

#include <QString>

#include <functional>

class CurrentSystem;
class QWidget;
class TipPatternPanel;

// The window side of columns as text: the File menu's "Export kombinací…" and "Import kombinací…"
// and the system table's context menu entry "Kopírovat vybrané kombinace". Each reads what it
// needs, calls TextColumns and shows the outcome; the system changes only through CurrentSystem.
namespace TextColumnsActions {

enum class Dialog { Export, Import };

// The file the user chose, and for an export the notation of the chosen filter. An empty name is a
// cancelled dialog.
struct Choice
{
    QString fileName;
    TextColumns::Notation notation = TextColumns::Notation::Digits;
};
using Chooser = std::function<Choice(Dialog)>;

// The standard file dialogs: the export's save dialog offers the two notations as its filters,
// "1 0 2" first.
Choice chooseFile(QWidget *parent, Dialog dialog);

// The captions of the menu entries, for whoever builds the menus.
QString exportCaption();
QString importCaption();
QString copyCaption();

// Writes the selected columns, in table order, to the chosen file. With no column selected it says
// so and asks for no file. True when the file was written.
bool exportColumns(const CurrentSystem &system, QWidget *parent, const Chooser &choose);

// Reads the chosen file whole; on success its columns replace the system, all selected, and
// `panel` (when given) shows their pattern. On any fault the message names the reason (a bad line
// by its number and text) and neither the system nor the panel changes. True when imported.
bool importColumns(CurrentSystem &system, QWidget *parent, TipPatternPanel *panel, const Chooser &choose);

// Puts the selected columns on the clipboard, in table order. True when there was any.
bool copySelected(const CurrentSystem &system,
                  TextColumns::Notation notation = TextColumns::Notation::Digits);

} // namespace TextColumnsActions
