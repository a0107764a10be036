#include "core/pantalla.h"

#include "core/globales.h"
#include "core/servicios.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>

namespace velmora {

QColor color_de(long n)
{
    if (n < 0 || n > 0xFFFFFF) n = 0;
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

QColor color_de(const QString& numero)
{
    bool ok = false;
    const long n = numero.trimmed().toLong(&ok);
    return color_de(ok ? n : 0);
}

void maximizar(QWidget* ventana)
{
    QScreen* s = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (s) ventana->setGeometry(s->availableGeometry());
    ventana->setWindowState(ventana->windowState() | Qt::WindowMaximized);
}

Pantalla::Pantalla(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Velmora"));
    auto* cerrar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), this);
    connect(cerrar, &QShortcut::activated, this, &QWidget::close);
}

void Pantalla::entrar()
{
    if (!cargada_) {
        cargada_ = true;
        if (!g.color_fondo.isEmpty()) {
            QPalette p = palette();
            p.setColor(QPalette::Window, color_de(g.color_fondo));
            setPalette(p);
            setAutoFillBackground(true);
        }
        for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
        cargar();
    }
    activar();
}

void Pantalla::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) entrar();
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
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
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

bool Pantalla::eventFilter(QObject* objeto, QEvent* e)
{
    if (auto* caja = qobject_cast<QLineEdit*>(objeto)) {
        if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && !g.color_resalte.isEmpty()) {
            QPalette p = caja->palette();
            p.setColor(QPalette::Base, color_de(e->type() == QEvent::FocusIn ? g.color_resalte : g.color_fila_impar));
            caja->setPalette(p);
        }
    }
    return QDialog::eventFilter(objeto, e);
}

} // namespace velmora
