#include "core/pantalla.h"

#include "core/servicios.h"
#include "data/paleta.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QShowEvent>

namespace velmora {

QColor color_de(long n)
{
    if (n < 0 || n > 0xFFFFFF) n = 0;
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

long numero_color(const QColor& c) { return c.red() + 256L * c.green() + 65536L * c.blue(); }

QColor color_de(const QString& numero)
{
    bool ok = false;
    const long n = numero.trimmed().toLong(&ok);
    return color_de(ok ? n : 0);
}

Pantalla::Pantalla(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Velmora"));
    auto* cerrar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), this);
    connect(cerrar, &QShortcut::activated, this, [this] {
        if (cierre_por_teclado()) close();
    });
}

void Pantalla::entrar()
{
    cargar_una_vez();
    activar();
}

void Pantalla::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible) return;
    // The box the screen put the focus in as it opened shows the beginning of its value, as
    // every other box does. Qt gives that box a Tab's focus as the dialog shows, which
    // selects its text with the caret at the end (a long text shows its last characters),
    // and a text set in it meanwhile keeps the caret at its end: its text stays selected,
    // the caret at its start.
    QWidget* foco = focusWidget();
    if (auto* lista = qobject_cast<QComboBox*>(foco)) foco = lista->lineEdit();
    auto* caja = qobject_cast<QLineEdit*>(foco);
    if (!caja) return;
    const int largo = int(caja->text().size());
    if (largo > 0 && caja->selectionStart() == 0 && caja->selectionLength() == largo) caja->setSelection(largo, -largo);
    else caja->setCursorPosition(0);
}

void Pantalla::cargar_una_vez()
{
    if (!cargada_) {
        cargada_ = true;
        if (!g_paleta.color_fondo.isEmpty()) {
            QPalette p = palette();
            p.setColor(QPalette::Window, color_de(g_paleta.color_fondo));
            setPalette(p);
            setAutoFillBackground(true);
        }
        for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
        cargar();
    }
}

void Pantalla::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        cerrada_ = false;
        entrar();
    }
}

void Pantalla::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
    if (e->isAccepted()) cerrada_ = true;
}

int Pantalla::abrir_modal(QDialog& otra)
{
    const int r = ejecutar_modal(otra);
    activar();
    return r;
}

void Pantalla::enter_propio(QWidget* w) { w->setProperty("velmora_enter_propio", true); }

void Pantalla::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (cierre_por_teclado()) close();
        else e->ignore();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        QWidget* f = QApplication::focusWidget();
        const bool entrada = qobject_cast<QLineEdit*>(f) || qobject_cast<QComboBox*>(f)
                             || qobject_cast<QAbstractSpinBox*>(f);
        if (f && entrada && !f->property("velmora_enter_propio").toBool()) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

namespace {

const char* const COLOR_FOCO = "velmora_color_foco";
const char* const CURSOR_FINAL = "velmora_cursor_final";

} // namespace

void Pantalla::color_de_foco(QWidget* caja, bool con)
{
    caja->setProperty(COLOR_FOCO, con);
    if (con) caja->installEventFilter(this);
}

void Pantalla::cursor_al_final(QWidget* caja) { caja->setProperty(CURSOR_FINAL, true); }

bool Pantalla::eventFilter(QObject* objeto, QEvent* e)
{
    const bool foco = e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut;
    auto* w = qobject_cast<QWidget*>(objeto);
    if (foco && w) {
        // One-line boxes have the highlight unless taken off; other controls only when given.
        const QVariant marca = w->property(COLOR_FOCO);
        const bool con = marca.isValid() ? marca.toBool() : qobject_cast<QLineEdit*>(w) != nullptr;
        if (con && !g_paleta.color_resalte.isEmpty()) {
            // An editable list takes the focus itself and passes it to its edit box
            // directly, unseen by a filter: the box is painted from here.
            auto* lista = qobject_cast<QComboBox*>(w);
            QWidget* destino = lista && lista->lineEdit() ? lista->lineEdit() : w;
            QPalette p = destino->palette();
            p.setColor(QPalette::Base,
                       color_de(e->type() == QEvent::FocusIn ? g_paleta.color_resalte : g_paleta.color_fila_impar));
            destino->setPalette(p);
        }
        auto* caja = qobject_cast<QLineEdit*>(w);
        if (caja && e->type() == QEvent::FocusIn && caja->property(CURSOR_FINAL).toBool()) {
            // The box's own focus step selects its text on Tab; the caret goes to the end after it.
            static_cast<QObject*>(caja)->event(e);
            caja->setCursorPosition(caja->text().size());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

PantallaDeshabilitada::PantallaDeshabilitada(QWidget* pantalla) : pantalla_(pantalla), foco_(pantalla->focusWidget())
{
    pantalla->setEnabled(false);
}

PantallaDeshabilitada::~PantallaDeshabilitada()
{
    if (!pantalla_) return;
    pantalla_->setEnabled(true);
    if (foco_ && foco_->isEnabled() && foco_->isVisible()) foco_->setFocus(Qt::OtherFocusReason);
}

} // namespace velmora
