// The real modal service: a screen opened from another window stays tied to it.
#include "core/servicios.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

using namespace velmora;

TEST(ModalReal, UnaPantallaAbiertaDesdeOtraQuedaUnidaAElla)
{
    usar_servicio_modal(nullptr);
    QDialog abridora;
    abridora.show();
    abridora.activateWindow();
    QApplication::processEvents();

    QDialog pantalla;   // no parent widget, as the program's screens
    QWindow* padre = nullptr;
    QTimer::singleShot(0, &pantalla, [&] {
        padre = pantalla.windowHandle()->transientParent();
        pantalla.reject();
    });
    QWidget* activa = QApplication::activeWindow();
    ejecutar_modal(pantalla);
    ASSERT_NE(activa, nullptr);
    EXPECT_EQ(padre, activa->windowHandle());
}
