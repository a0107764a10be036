// The real modal service, and its test double checked against it.
#include "core/servicios.h"
#include "support/dobles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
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

    QDialog pantalla; // no parent widget, as the program's screens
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

namespace {

// What the modal loop leaves of a window: deleted or not, and the result it gave.
struct Salida {
    bool viva;
    int resultado;
};

Salida abrir_y(velmora::ServicioModal* servicio, bool borrar_al_cerrar, bool cerrar)
{
    usar_servicio_modal(servicio);
    auto* d = new QDialog;
    d->setAttribute(Qt::WA_DeleteOnClose, borrar_al_cerrar);
    const QPointer<QDialog> viva(d);
    auto accion = [cerrar](QDialog& x) {
        x.setResult(QDialog::Accepted);
        if (cerrar) x.close();
        else x.hide();
    };
    if (!servicio) {
        QTimer::singleShot(0, d, [d, accion] { accion(*d); });
    } else {
        static_cast<velmora::prueba::ModalPrueba*>(servicio)->pasos.push_back([accion](QDialog& x) {
            accion(x);
            return int(QDialog::Rejected);
        });
    }
    const int r = ejecutar_modal(*d);
    const Salida s{!viva.isNull(), r};
    delete viva.data();
    usar_servicio_modal(nullptr);
    return s;
}

} // namespace

// The test double of the modal loop leaves a window as exec does: a delete-on-close
// window is gone once the loop ends, even when it only hid itself.
TEST(ModalReal, ElDobleDejaLaVentanaComoExec)
{
    for (bool borrar : {true, false})
        for (bool cerrar : {true, false}) {
            velmora::prueba::ModalPrueba doble;
            const Salida real = abrir_y(nullptr, borrar, cerrar);
            const Salida prueba = abrir_y(&doble, borrar, cerrar);
            SCOPED_TRACE(::testing::Message() << "borrar " << borrar << ", cerrar " << cerrar);
            EXPECT_EQ(prueba.viva, real.viva);
            EXPECT_EQ(real.viva, !borrar);
            EXPECT_EQ(prueba.resultado, real.resultado);
        }
}
