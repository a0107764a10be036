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

} // namespace
