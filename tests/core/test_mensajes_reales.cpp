// The real message routine: a question's default button (what Enter presses).
#include "core/servicios.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace velmora;

namespace {

Respuesta pulsar_boton_por_defecto(Botones botones)
{
    usar_servicio_mensajes(nullptr);
    QTimer::singleShot(0, [] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caja && caja->defaultButton()) caja->defaultButton()->click();
        else if (caja) caja->reject();
    });
    return mensaje(QStringLiteral("¿Realmente desea borrarlo?"), botones, Icono::Critico);
}

TEST(MensajesReales, TheDangerousQuestionDefaultsToNo)
{
    EXPECT_EQ(pulsar_boton_por_defecto(Botones::SiNoPorDefectoNo), Respuesta::No);
}

// A stored name in a message: its CR LF, tab and NUL show as blanks, its markup as typed;
// the message's own line break stays.
TEST(MensajesReales, UnNombreGuardadoSeMuestraComoTextoEnUnaLinea)
{
    usar_servicio_mensajes(nullptr);
    QString visto;
    Qt::TextFormat formato = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        visto = caja->text();
        formato = caja->textFormat();
        caja->reject();
    });
    const QString nombre = QStringLiteral("<b>Ana</b>\r\nPérez\tGil") + QChar(0) + QStringLiteral("Sol");
    mensaje(QStringLiteral("¿Desea borrar el cliente?\n") + nombre, Botones::Aceptar);
    EXPECT_EQ(formato, Qt::PlainText);
    EXPECT_EQ(visto, QStringLiteral("¿Desea borrar el cliente?\n<b>Ana</b> Pérez Gil Sol"));
}

} // namespace
