#pragma once
// The boxes of a card. Each keeps the stored value a card fills it with: the box shows
// it as a box can (a separator as a blank, a line break of CR LF or U+2028 as Qt draws
// it), and gives it back whole, byte for byte, until the user edits that box. A card
// writes back what it read by writing back the box's text, so that a save never
// rewrites a field the user did not touch.
//   Text_Nombre->setText(cliente.nombre);  ...  cliente.nombre = Text_Nombre->text();
// A card's boxes are made by crear_control (core/controles.h), which makes no box of
// Qt's own.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>

namespace velmora {

// Makes `caja` a one-line box, as every one-line box of the program that checks nothing
// of its own is made when first shown: control characters stay out of what is typed,
// pasted or set (a separator between words a blank, data/formatos.h), and a box filled
// with a stored value shows its beginning unless the user is in it. A stored value it
// shows changed (a separator as a blank) is remembered until the user edits the box:
// texto_guardado gives it back.
void caja_de_una_linea(QLineEdit* caja);
// At most `tope` characters typed or pasted into `caja`, as Qt's maxLength does; a value
// it is filled with stays whole (a stored value longer than the box was meant for).
void poner_tope(QLineEdit* caja, int tope);
// The program's boxes keep their values through the calls below: a card fills and reads
// its boxes as any box, with setText and text().
// Fills `caja` with a stored value that texto_guardado gives back: what it remembered
// of the value shown before is forgotten first (a record whose value is the text the
// box already shows). An editable drop-down list's box alike.
void mostrar_guardado(QLineEdit* caja, const QString& valor);
void mostrar_guardado(QComboBox* lista, const QString& valor);
// What a card writes back from `caja`: the stored value it was filled with while the
// user has not edited it, or has undone every edit (a separator it shows as a blank
// kept), else its text.
QString texto_guardado(const QLineEdit* caja);
// The same for a drop-down list: an editable one's box, else its current item's text.
QString texto_guardado(const QComboBox* lista);
// Forgets the stored value `caja` remembers: what it shows from now on is its value.
void olvidar_guardado(QLineEdit* caja);

// A one-line box (caja_de_una_linea gives it its check when first shown).
class CajaTexto : public QLineEdit {
public:
    explicit CajaTexto(QWidget* padre = nullptr);
    CajaTexto(const QString& texto, QWidget* padre);
    // Shows `valor` and keeps it (mostrar_guardado).
    void setText(const QString& valor);
    // The value it was given while the user has not edited the box, else what it holds
    // (texto_guardado).
    QString text() const;
    // What it shows: the value on one line, as a bank file's record takes it.
    QString texto_mostrado() const { return QLineEdit::text(); }
};

// A drop-down list: an editable one's box keeps the value as a one-line box does.
class Desplegable : public QComboBox {
public:
    explicit Desplegable(QWidget* padre = nullptr);
    void setEditText(const QString& valor);
    void setCurrentText(const QString& valor);
    QString currentText() const;
};

// A stored text as a multi-line box shows it: its line breaks and tabs as Qt draws them,
// any other control (a NUL of a row written by another program) a blank, never a glyph.
QString texto_en_lineas(const QString& valor);

// A multi-line box over Qt's `Base` (QPlainTextEdit, QTextEdit).
template <class Base>
class CajaLineas : public Base {
public:
    explicit CajaLineas(QWidget* padre = nullptr) : Base(padre) {}
    void setPlainText(const QString& valor)
    {
        Base::setPlainText(texto_en_lineas(valor));
        guardado_ = valor;
        mostrado_ = Base::toPlainText();
    }
    // The value it was given while the text it shows for it is unchanged and the user
    // has not edited it (an edit undone counts as none), else what it holds.
    QString toPlainText() const
    {
        const QString texto = Base::toPlainText();
        return !this->document()->isModified() && texto == mostrado_ ? guardado_ : texto;
    }
    void clear() { setPlainText(QString()); }

private:
    QString guardado_;
    QString mostrado_;
};

using CajaVariasLineas = CajaLineas<QPlainTextEdit>;
using CajaFormato = CajaLineas<QTextEdit>;

} // namespace velmora
