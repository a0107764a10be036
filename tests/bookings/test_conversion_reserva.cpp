// The booking screen as the user drives it: turning a reservation into a rental,
// and the focus colours of its boxes.
#include "bookings/ficha_alquilar.h"
#include "bookings/reservas_servicios.h"
#include "core/globales.h"
#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QLineEdit>
#include <QPushButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Scripts the booking dialog from outside its modal run. A test queues a lambda in modal.pasos and
// opens the screen through modificar_reserva or abrir_pantalla; the lambda then acts on the open
// dialog, and the test goes on to check rows and recorded messages. The lambdas capture locals by
// reference, so each has to run before its test's scope ends. Both tests start from one property
// and one client.
class ConversionReserva : public EntornoPrueba {
protected:
    qint64 casa = 0, cliente = 0;
    const QDate hoy = QDate::currentDate();

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        casa = nueva_casa("R1", "Calle Mayor 1");
        cliente = nuevo_cliente("Ana", "Pérez");
        // These globals outlive a test, so they are put back before each one; an id left behind
        // would otherwise reach the next screen.
        g.id_alquiler_edicion = "0";
        g.id_reserva_edicion = "0";
    }
    void TearDown() override
    {
        delete ranura_pantalla<Ficha_Alquilar>().data();
        EntornoPrueba::TearDown();
    }
};

// Yes to deleting the reservation: the message says what really happened to it.
TEST_F(ConversionReserva, TheMessageSaysWhetherTheReservationWasDeleted)
{
    for (const bool borrada_en_otro_puesto : {false, true}) {
        SCOPED_TRACE(borrada_en_otro_puesto);
        // Without this the rental of the first pass would still be there and the count of 1 below
        // would be 2.
        ejecutar_sql("delete from alquilados");
        mensajes.vistos.clear();
        const qint64 r = nueva_reserva("reservas", casa, cliente, hoy.addDays(3), hoy.addDays(10));
        modal.pasos.push_back([&](QDialog& d) {
            auto& f = static_cast<Ficha_Alquilar&>(d);
            activar_ventana(&f);
            // The row goes while the dialog already shows it, so the conversion finds no
            // reservation left to delete.
            if (borrada_en_otro_puesto) ejecutar_sql("delete from reservas where id = ?", {r});
            // The answer is queued before the press because the question is asked during it.
            mensajes.responder({Respuesta::Si});
            pulsar(f.Command_Alquilar2);
            return 0;
        });
        modificar_reserva(QString::number(r));
        EXPECT_EQ(filas("alquilados"), 1);
        EXPECT_EQ(filas("reservas"), 0);
        EXPECT_EQ(mensajes.textos(),
                  (QStringList{"¿Desea eliminar la reserva?",
                               borrada_en_otro_puesto
                                   ? "La vivienda ha sido alquilada."
                                   : "La vivienda ha sido alquilada.\nLa reserva ha sido eliminada correctamente."}));
    }
}

// Text_Importe is highlighted while focused; the owner's amount keeps its colour.
TEST_F(ConversionReserva, TheOwnersAmountKeepsItsColourOnFocus)
{
    establecer_paleta();
    // The colour travels as decimal text: 0x102030 becomes "1056816", which color_de turns back
    // into a colour.
    g.color_resalte = QString::number(0x102030);
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        EXPECT_TRUE(activar_ventana(&f));
        const auto fondo = [](QWidget* w) { return w->palette().color(QPalette::Base); };
        // Read before any click, so the later comparison is with the box's own colour.
        const QColor propio = fondo(f.Text_Importe_Propietario);
        QTest::mouseClick(f.Text_Importe, Qt::LeftButton);
        EXPECT_EQ(fondo(f.Text_Importe), color_de(g.color_resalte));
        QTest::mouseClick(f.Text_Importe_Propietario, Qt::LeftButton);
        EXPECT_TRUE(f.Text_Importe_Propietario->hasFocus());
        EXPECT_EQ(fondo(f.Text_Importe_Propietario), propio);
        // The focus has moved to the owner's box, so the amount must have dropped its highlight.
        EXPECT_EQ(fondo(f.Text_Importe), color_de(g.color_fila_impar));
        return 0;
    });
    registrar_pantallas_reservas();
    ASSERT_TRUE(abrir_pantalla("Ficha_Alquilar", nullptr));
}

} // namespace
