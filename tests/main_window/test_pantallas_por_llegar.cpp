// Every screen the main window opens is registered by its subsystem, or still to come.
#include "core/registro_pantallas.h"
#include "main_window/pantallas_programa.h"
#include "main_window/principal.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Screens the main window opens that no subsystem registers yet. Take a name off
// this list in the change that registers its screen; the list ends empty.
const QStringList pantallas_por_llegar = {};

TEST(PantallasDelPrograma, CadaPantallaQueAbreLaVentanaEstaRegistradaOPorLlegar)
{
    registrar_pantallas_programa();
    const QStringList abiertas = Principal::pantallas_que_abre();
    for (const QString& nombre : abiertas)
        EXPECT_TRUE(pantalla_registrada(nombre) || pantallas_por_llegar.contains(nombre))
            << nombre.toStdString() << ": opened by the main window, registered by no subsystem";
    for (const QString& nombre : pantallas_por_llegar) {
        EXPECT_FALSE(pantalla_registrada(nombre))
            << nombre.toStdString() << " is registered now: take it off the list of screens to come";
        EXPECT_TRUE(abiertas.contains(nombre))
            << nombre.toStdString() << " is on the list but the main window does not open it";
    }
    EXPECT_EQ(pantallas_por_llegar.size(), QSet<QString>(pantallas_por_llegar.begin(), pantallas_por_llegar.end()).size());
}

} // namespace
