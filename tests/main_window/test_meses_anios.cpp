// Every month and year box of the program, stepped with the arrow keys as it opens:
// each steps from the month or year it shows.
#include "core/registro_pantallas.h"
#include "support/dobles.h"
#include "support/entorno.h"
#include "support/pasos_listas.h"
#include "support/pulsar.h"

#include <QComboBox>
#include <QDialog>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class MesesAnios : public EntornoPrueba {};

TEST_F(MesesAnios, CadaCajaDeMesOAnioPasaDesdeLoQueMuestra)
{
    const struct {
        const char* pantalla;
        std::vector<const char*> cajas; // those that show a month or a year on opening
        const char* antes = nullptr;    // the button that brings them into view, if any
    } casos[] = {
        {"Ficha_Detalles_Clientes", {"Combo_Mes", "Combo_Año"}},
        {"Ficha_Listado_Pagos", {"Combo_Mes", "Combo_Años"}},
        {"Ficha_Detalles_Propietarios", {"Combo_Año"}},
        {"Ficha_Balance", {"Combo_Mes", "Combo_Año"}},
        {"Ficha_Listados_Recibos_Propietarios", {"Combo_Mes", "Combo_Años"}},
        {"Ficha_Ocupacion_Dias", {"Combo_Año"}},
        {"Ficha_Entradas_Salidas", {"Combo_Meses", "Combo_Año"}},
        {"Ficha_Calendario_Citas", {"Combo_Mes", "Combo_Año"}},
        {"Ficha_Calendario_Alquileres", {"Combo_Mes", "Combo_Año"}},
        {"Ficha_Remesas_SEPA", {"Combo_Año"}, "Command_Cerrar"}, // past the help shown first
        {"Ficha_Remesas_Recibos", {"Combo_Año"}},
        {"Ficha_Alquileres_Detallado", {"Combo_Año"}},
    };
    for (const auto& k : casos) {
        int vistas = 0;
        modal.pasos.push_back([&](QDialog& d) {
            if (k.antes) {
                EXPECT_TRUE(pulsar(&d, QString::fromUtf8(k.antes))) << k.pantalla;
            }
            for (const char* nombre : k.cajas) {
                auto* caja = d.findChild<QComboBox*>(QString::fromUtf8(nombre));
                if (!caja) {
                    ADD_FAILURE() << k.pantalla << " no tiene " << nombre;
                    continue;
                }
                EXPECT_TRUE(pasa_desde_lo_mostrado(caja)) << k.pantalla;
                ++vistas;
            }
            return 0;
        });
        mensajes.vistos.clear();
        ASSERT_TRUE(abrir_pantalla(QString::fromUtf8(k.pantalla), nullptr)) << k.pantalla;
        EXPECT_EQ(vistas, int(k.cajas.size())) << k.pantalla;
        cerrar_pantallas_abiertas();
    }
}

} // namespace
