#include "core/cajas.h"

#include "data/formatos.h"

#include <QValidator>
#include <QWidget>
#include <algorithm>

namespace velmora {

namespace {

// The box's properties: its cap on typing, and a stored value it shows changed with
// the text it shows for it.
constexpr char kTope[] = "velmora_tope";
constexpr char kGuardado[] = "velmora_guardado";
constexpr char kMostrado[] = "velmora_mostrado";

// Whether the user is in the box (its window's focus, active or not): a text set there
// keeps Qt's cursor, where typing goes on.
bool en_uso(const QLineEdit* caja)
{
    const QWidget* foco = caja->window()->focusWidget();
    return foco
           && (foco == caja || foco == caja->focusProxy()
               || (foco == caja->parentWidget() && qobject_cast<const QComboBox*>(foco)));
}

// Keeps control characters out of a one-line box: a pasted NUL or bell would be
// stored in a name and reach the bank files' records. What the user types is capped;
// what the screen sets is kept whole, its beginning in sight, and remembered when shown
// changed. The box's own undo state tells the two apart: Qt resets it on setText and
// grows it with each edit before the check runs; an undo leaves a step to redo.
class CajaUnaLinea : public QValidator {
public:
    explicit CajaUnaLinea(QLineEdit* caja) : QValidator(caja), caja_(caja), anterior_(caja->text()) {}

    State validate(QString& texto, int& pos) const override
    {
        if (texto == anterior_) return Acceptable; // the text it holds, checked again
        if (caja_->isRedoAvailable()) {
            // An undo: a text the box held before, checked then; neither cut nor forgotten.
            anterior_ = texto;
            return Acceptable;
        }
        QString limpio = texto;
        int cursor = pos;
        if (std::any_of(texto.cbegin(), texto.cend(), es_caracter_control)) {
            cursor = int(sin_caracteres_control(texto.left(pos)).size());
            limpio = sin_caracteres_control(texto);
        }
        if (caja_->isModified()) {
            // Typed or pasted: past the cap, what came in last is cut, as Qt cuts it.
            const qsizetype tope = caja_->property(kTope).toInt();
            const qsizetype sobra = limpio.size() - std::max(tope, anterior_.size());
            if (tope > 0 && sobra > 0) {
                const qsizetype desde = std::max<qsizetype>(0, cursor - sobra);
                limpio.remove(desde, sobra);
                cursor = int(desde);
                if (limpio == anterior_) return Invalid; // a full box takes nothing: Qt undoes the key
            }
            // A text changed here is set anew, with no undo back to the stored value;
            // else texto_guardado gives the stored value only once undone to it.
            if (limpio != texto) olvidar_guardado(caja_);
        } else {
            if (limpio != texto) {
                caja_->setProperty(kGuardado, texto);
                caja_->setProperty(kMostrado, limpio);
            } else {
                olvidar_guardado(caja_);
            }
            if (!en_uso(caja_)) cursor = 0;
        }
        anterior_ = limpio;
        texto = limpio;
        pos = cursor;
        return Acceptable;
    }

private:
    QLineEdit* caja_;
    mutable QString anterior_; // the text the box holds
};

} // namespace

void olvidar_guardado(QLineEdit* caja)
{
    if (!caja->property(kMostrado).isValid()) return;
    caja->setProperty(kGuardado, QVariant());
    caja->setProperty(kMostrado, QVariant());
}

void caja_de_una_linea(QLineEdit* caja)
{
    // A text given before the box had its check (a card filled before it opened) is
    // taken as one set then.
    const QString texto = caja->text();
    caja->setValidator(new CajaUnaLinea(caja));
    const QString limpio = sin_caracteres_control(texto);
    if (limpio != texto) {
        caja->setText(limpio);
        caja->setProperty(kGuardado, texto);
        caja->setProperty(kMostrado, limpio);
    }
    if (!en_uso(caja)) caja->setCursorPosition(0);
}

void poner_tope(QLineEdit* caja, int tope) { caja->setProperty(kTope, tope); }

void mostrar_guardado(QLineEdit* caja, const QString& valor)
{
    // Qt checks nothing when the box already holds the text: the value remembered
    // for the record shown before would stand for this one.
    olvidar_guardado(caja);
    caja->setText(valor);
}

void mostrar_guardado(QComboBox* lista, const QString& valor)
{
    if (lista->lineEdit()) olvidar_guardado(lista->lineEdit());
    lista->setEditText(valor);
}

QString texto_guardado(const QLineEdit* caja)
{
    const QVariant mostrado = caja->property(kMostrado);
    if (mostrado.isValid() && !caja->isModified() && caja->text() == mostrado.toString())
        return caja->property(kGuardado).toString();
    return caja->text();
}

QString texto_guardado(const QComboBox* lista)
{
    return lista->lineEdit() ? texto_guardado(lista->lineEdit()) : lista->currentText();
}

CajaTexto::CajaTexto(QWidget* padre) : QLineEdit(padre) {}

CajaTexto::CajaTexto(const QString& texto, QWidget* padre) : QLineEdit(texto, padre) {}

void CajaTexto::setText(const QString& valor) { mostrar_guardado(this, valor); }

QString CajaTexto::text() const { return texto_guardado(this); }

QString texto_en_lineas(const QString& valor)
{
    QString r = valor;
    for (QChar& c : r)
        if (es_caracter_control(c) && c != u'\t' && c != u'\n' && c != u'\r') c = u' ';
    return r;
}

Desplegable::Desplegable(QWidget* padre) : QComboBox(padre) {}

void Desplegable::setEditText(const QString& valor) { mostrar_guardado(this, valor); }

void Desplegable::setCurrentText(const QString& valor)
{
    if (isEditable()) mostrar_guardado(this, valor);
    else QComboBox::setCurrentText(valor);
}

QString Desplegable::currentText() const { return texto_guardado(this); }

} // namespace velmora
