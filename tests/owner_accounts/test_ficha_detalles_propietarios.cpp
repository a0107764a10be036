// The owner monthly panel: its three lists for a month and what a click opens.
#include "core/cargando.h"
#include "core/lista.h"
#include "data/meses.h"
#include "data/traspasos_recibos.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/detalles_propietarios_datos.h"
#include "owner_accounts/ficha_detalles_propietarios.h"
#include "owner_accounts/ficha_recibos_propietarios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Seeds four rentals around 1 March 2026 and checks which payments or properties the panel puts in
// each of its three grids. The month reaches the panel through the global g_recibos, so each test
// stores its payments first, then opens the panel and reads the grids back by row id. One test
// follows a click into the payment dialog, and another blanks the month to see the panel fall back
// to the current one while it samples the loading state. The last test needs no fixture and checks
// only how a month and year become a date.
class DetallesPropietarios : public EntornoPrueba {
protected:
    qint64 pagada = 0, pendiente = 0, sin_pago = 0, tarde = 0, cliente = 0;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        pagada = nueva_casa({{"referencia", "R1"}, {"direccion_casa", "Calle Sol 1"}, {"nombre", "Ana"}});
        pendiente = nueva_casa({{"referencia", "R2"}, {"direccion_casa", "Calle Luna 2"}, {"nombre", "Eva"}});
        sin_pago = nueva_casa({{"referencia", "R3"}, {"direccion_casa", "Calle Mar 3"}, {"nombre", "Leo"}});
        tarde = nueva_casa({{"referencia", "R4"}, {"direccion_casa", "Calle Rio 4"}, {"nombre", "Iris"}});
        cliente = nuevo_cliente("Luis", "Paz");
        // Rented on March 1st (one ends that very day); the last one starts on the 2nd.
        nueva_reserva("alquilados", pagada, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));
        nueva_reserva("alquilados", pendiente, cliente, QDate(2026, 2, 1), QDate(2026, 3, 1));
        nueva_reserva("alquilados", sin_pago, cliente, QDate(2026, 3, 1), QDate(2026, 6, 30));
        nueva_reserva("alquilados", tarde, cliente, QDate(2026, 3, 2), QDate(2026, 12, 31));
        g_recibos.mes_detalles = "Marzo";
        g_recibos.anio_detalles = "2026";
        registrar_pantallas_cuentas();
    }
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        // g_recibos outlives the fixture, so a month left here would carry over to whatever test
        // opens the panel next.
        g_recibos.mes_detalles.clear();
        g_recibos.anio_detalles.clear();
        EntornoPrueba::TearDown();
    }
    // Stores a 2026 payment and returns its row id. The address "Guardada" matches no property, so
    // a test can tell the payment's own address from the property's. A paid flag is stored as -1,
    // an unpaid one as 0.
    qint64 pago(qint64 casa, const QString& mes, bool pagado)
    {
        return conexion()
            .insertar("recibos_propietarios", {{"id_casa", casa},
                                               {"mes", mes},
                                               {"año", "2026"},
                                               {"direccion_casa", "Guardada"},
                                               {"pagado", pagado ? -1 : 0},
                                               {"importe", 100.0}})
            .id;
    }
    // Collects the row ids in grid order, so comparisons also check the sorting. Rows with id 0
    // stand for no record and are skipped, which makes a list without records compare equal to an
    // empty vector.
    static QVector<qint64> ids(GridLista* g)
    {
        QVector<qint64> r;
        for (int i = 0; i < g->filas(); ++i)
            if (g->id(i)) r << g->id(i);
        return r;
    }
};

TEST_F(DetallesPropietarios, LosAlquileresDelDiaUnoSeReparten)
{
    const qint64 cobrado = pago(pagada, "marzo", true); // stored in lower case: still found
    const qint64 otro = pago(pagada, "Marzo", false);   // the same property, unpaid too
    const qint64 debe = pago(pendiente, "Marzo", false);
    pago(tarde, "Marzo", true); // not rented on the 1st
    // A payment for another month does not count: this property must still appear as having none
    // for March.
    pago(sin_pago, "Abril", true);

    Ficha_Detalles_Propietarios& f = pantalla<Ficha_Detalles_Propietarios>();
    f.show();
    // The value is -1 while the panel is open and returns to 0 once it is destroyed, as the end of
    // this test checks.
    EXPECT_EQ(g_recibos.preseleccionar_mes_pago_propietario, -1);
    EXPECT_TRUE(f.Combo_Mes->currentText().isEmpty());
    EXPECT_EQ(f.Label_Mes->text(), "Marzo 2026");
    EXPECT_EQ(ids(f.Grid_Cobrados), QVector<qint64>{cobrado});
    // The split is per payment, not per property: "pagada" has one row here and another among the
    // paid ones. These two grids carry payment ids, while the third carries property ids.
    EXPECT_EQ(ids(f.Grid_Pendientes), (QVector<qint64>{otro, debe}));
    EXPECT_EQ(ids(f.Grid_No_Emitidos), QVector<qint64>{sin_pago});
    // A payment row shows the address saved with the payment but the owner's name from the
    // property. A row without a payment can only show the property's address.
    EXPECT_EQ(f.Grid_Cobrados->texto(0, DetVivienda), "Guardada");
    EXPECT_EQ(f.Grid_Cobrados->texto(0, DetPropietario), "Ana");
    EXPECT_EQ(f.Grid_No_Emitidos->texto(0, DetVivienda), "Calle Mar 3");

    // Printing needs the month box first.
    ASSERT_TRUE(pulsar(f.Picture_Imprimir));
    EXPECT_EQ(mensajes.ultimo().texto, "Seleccione el mes desde la lista desplegable");

    // Closing the panel ends the month hand-over.
    delete ranura_pantalla<Ficha_Detalles_Propietarios>().data();
    EXPECT_EQ(g_recibos.preseleccionar_mes_pago_propietario, 0);
}

TEST_F(DetallesPropietarios, UnaViviendaSinPagoAbreElPagoConSuMes)
{
    Ficha_Detalles_Propietarios& f = pantalla<Ficha_Detalles_Propietarios>();
    f.show();
    // With no payments stored, the three properties rented on the 1st are all listed. Their order
    // matters, as the click below relies on row 2 being "sin_pago".
    ASSERT_EQ(ids(f.Grid_No_Emitidos), (QVector<qint64>{pagada, pendiente, sin_pago}));
    // Queued before the click because the dialog runs inside it; the empty queue checked
    // afterwards proves that the dialog really opened.
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Recibos_Propietarios&>(d);
        EXPECT_EQ(p.Combo_Pagos->currentData().toLongLong(), sin_pago);
        EXPECT_EQ(p.Combo_Meses->currentText(), "Marzo");
        EXPECT_EQ(p.Text_Pagos[8]->text(), "2026");
        EXPECT_TRUE(p.Command_Pagos->isVisibleTo(&p));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(pulsar_celda(f.Grid_No_Emitidos, 2, DetVivienda));
    EXPECT_TRUE(modal.pasos.empty());
}

// Opened before any month was shown: the current month as the regional settings write
// it, in lower case. The lists fill under the hourglass and the loading window, whose
// bar runs to the month's rentals.
TEST_F(DetallesPropietarios, SinMesPrevioMuestraElMesEnMinusculasYEsperaConLaBarra)
{
    g_recibos.mes_detalles.clear();
    g_recibos.anio_detalles.clear();
    const QDate hoy = QDate::currentDate(), primero(hoy.year(), hoy.month(), 1);
    const qint64 otra = nueva_casa({{"referencia", "R5"}, {"direccion_casa", "Calle Nueva 5"}, {"nombre", "Noa"}});
    // Spans the 1st of the current month whatever day the test runs: for May 2026 it goes from 21
    // April to 10 June. The fixture's fixed dates cannot guarantee that.
    nueva_reserva("alquilados", otra, cliente, primero.addDays(-10), primero.addDays(40));
    const qint64 rentados = contar_alquileres_detalles(mes_actual(), QString::number(hoy.year()));
    ASSERT_GE(rentados, 1);

    Ficha_Detalles_Propietarios& f = pantalla<Ficha_Detalles_Propietarios>();
    struct Visto {
        bool cargando;
        int maximo;
        Qt::CursorShape puntero;
    };
    QVector<Visto> vistos;
    // Samples the state at each model reset, since the loading window and the hourglass are
    // already gone when show() returns. The connections must therefore be made before it.
    for (GridLista* g : {f.Grid_Cobrados, f.Grid_Pendientes, f.Grid_No_Emitidos})
        QObject::connect(g->modelo(), &QAbstractItemModel::modelReset, &f, [&] {
            // overrideCursor() is null when no override is set; the arrow then stands in, so the
            // check fails instead of dereferencing null.
            const QCursor* c = QApplication::overrideCursor();
            vistos.push_back({cargando_visible(), maximo_cargando(), c ? c->shape() : Qt::ArrowCursor});
        });
    f.show();
    EXPECT_EQ(f.Label_Mes->text(), mes_actual().toLower() + u' ' + QString::number(hoy.year()));
    EXPECT_EQ(g_recibos.mes_detalles, mes_actual().toLower());
    EXPECT_EQ(ids(f.Grid_No_Emitidos).count(otra), 1);
    // Without this minimum, the loop below would pass with nothing sampled.
    ASSERT_GE(vistos.size(), 3);
    for (const Visto& v : vistos) {
        EXPECT_TRUE(v.cargando);
        EXPECT_EQ(v.maximo, rentados);
        EXPECT_EQ(v.puntero, Qt::WaitCursor);
    }
    EXPECT_FALSE(cargando_visible());
    // Qt stacks override cursors, so null means that each one set during the fill was also
    // restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DetallesDatos, UnMesQueNoEsMesNoListaNada)
{
    EXPECT_EQ(primer_dia_mes_pago("diciembre", "2021"), QDate(2021, 12, 1));
    // Only a full month name, in any case, with a numeric year gives a date; an abbreviation or a
    // year such as "20x1" gives an invalid one.
    EXPECT_FALSE(primer_dia_mes_pago("Dic", "2021").isValid());
    EXPECT_FALSE(primer_dia_mes_pago("Enero", "20x1").isValid());
}

} // namespace
