// The property finder as the user drives it: "Ver Info" on a row and the keys
// that close it.
#include "bookings/ficha_listados_alquiler.h"
#include "clients/clientes_servicios.h"
#include "clients/ficha_buscador.h"
#include "core/lista.h"
#include "data/traspasos_casas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Runs the property finder through the modal double: each test queues a step in modal.pasos, and
// abrir_buscador_cliente then hands that step the open dialog to act on as the user. SetUp stores
// two properties, one client, a rental and two reservations, so that a row of the finder can be
// followed into the booking lists. The rows are looked up by property id, so neither test depends
// on the order in which the finder shows them.
class BuscadorAcciones : public EntornoPrueba {
protected:
    qint64 sol = 0, mar = 0;
    DeseosCliente deseos;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        sol = nueva_casa({{"referencia", "P1"}, {"direccion_casa", "Calle Sol 1"}});
        mar = nueva_casa({{"referencia", "P2"}, {"direccion_casa", "Calle Mar 2"}});
        const qint64 ana = nuevo_cliente("Ana", "Pérez");
        const QDate hoy = QDate::currentDate();
        // Dates count from today, so the rental stays current and the two reservations stay ahead
        // on whatever day the suite runs.
        nueva_reserva("alquilados", mar, ana, hoy.addDays(-5), hoy.addDays(20));
        nueva_reserva("reservas", sol, ana, hoy.addDays(60), hoy.addDays(70));
        nueva_reserva("reservas", mar, ana, hoy.addDays(80), hoy.addDays(90));
        // The wished dates lie in 2001, long before every booking stored here, so none of them
        // overlaps the search.
        deseos.fecha_desde = "01/01/2001";
        deseos.fecha_hasta = "02/01/2001";
    }
    // The finder's row of property `id`.
    static int fila_de(Ficha_Buscador& f, qint64 id)
    {
        for (int i = 0; i < f.grid_buscar->filas(); ++i)
            if (f.grid_buscar->id(i) == id) return i;
        return -1;
    }
};

// The list opens with the row's property in its combo and every current booking listed.
TEST_F(BuscadorAcciones, VerInfoShowsTheRowsPropertyInTheBookingListsWithoutFiltering)
{
    g_casas.direccion_casa_preseleccionada = "Otra Calle 9"; // left by another screen
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Buscador&>(d);
        EXPECT_TRUE(activar_ventana(&f));
        const int fila = fila_de(f, sol);
        EXPECT_GE(fila, 0);
        // ASSERT_GE returns without a value and would not compile in a step that returns int, so
        // the step leaves by hand before clicking row -1.
        if (fila < 0) return 0;
        pulsar_celda(f.grid_buscar, fila, 2);
        modal.pasos.push_back([&](QDialog& l) {
            auto& listados = static_cast<Ficha_Listados_Alquiler&>(l);
            EXPECT_EQ(listados.Combo_Casas->currentText(), "Calle Sol 1");
            EXPECT_EQ(listados.Combo_Casas->currentData().toLongLong(), sol);
            EXPECT_EQ(listados.grid_alquileres->filas(), 1);
            // The rental and one of the reservations belong to the other property; counts of 1 and
            // 2 show that the combo's choice has not filtered the lists.
            EXPECT_EQ(listados.grid_reservas->filas(), 2);
            return 0;
        });
        pulsar(f.Picture_Ver_Info);
        return 0;
    });
    abrir_buscador_cliente(deseos, nullptr);
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Buscador", "Ficha_Listados_Alquiler"}));
}

// Esc and Ctrl+F1 close the finder only while none of its controls has the focus.
TEST_F(BuscadorAcciones, KeysDoNotCloseItWhileAControlHasTheFocus)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Buscador&>(d);
        EXPECT_TRUE(activar_ventana(&f));
        f.Text_M2->setFocus();
        QTest::keyClick(f.Text_M2, Qt::Key_F1, Qt::ControlModifier);
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(f.Text_M2, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        f.setFocus();
        QTest::keyClick(&f, Qt::Key_F1, Qt::ControlModifier);
        EXPECT_FALSE(f.isVisible());
        return 0;
    });
    abrir_buscador_cliente(deseos, nullptr);
}

} // namespace
