// The appointment page and the agenda report: the reminder day under "Fecha", the free
// reason of "Otros", escaped values, and the blocks of appointments with an active property.
#include "agenda/citas_datos.h"
#include "agenda/informes_agenda.h"
#include "core/pantalla.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/filas.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Checks what the user reads of the stored appointments, on two paths: the HTML page, which
// pagina_citas builds from a query and imprimir_citas writes to visor.html before showing it, and
// the Agenda_Citas report, laid out with maquetar() and inspected control by control. The tests
// store rows through cita() and pass fixed dates in 2026 or 2030, so results don't depend on the
// day they run.
class InformesAgenda : public EntornoPrueba {
protected:
    // recordar counts days back from dia: 15 March with 2 is shown as 13/03/2026. A casa of 0
    // means no property, and libre only has a use beside MOTIVO_OTROS.
    qint64 cita(const QDate& dia, int recordar, const QString& cliente, qint64 casa, const QString& motivo,
                const QString& libre = {})
    {
        Cita c;
        c.dia = dia;
        c.recordar = recordar;
        c.cliente = cliente;
        c.hora = QStringLiteral("10:00");
        c.id_casa = casa;
        c.motivo = motivo;
        c.motivo_text = libre;
        c.observaciones = QStringLiteral("Traer llaves");
        return anadir_cita(c, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    }
};

TEST_F(InformesAgenda, LaPaginaMuestraElDiaDeRecordatorioYElMotivoLibre)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle <Mayor> & 1"));
    cita(QDate(2026, 3, 15), 2, QStringLiteral("Ana <b>"), casa, QStringLiteral("Visita Vivienda"));
    cita(QDate(2026, 3, 16), 0, QStringLiteral("Luis"), 0, MOTIVO_OTROS, QStringLiteral("Entrega de llaves"));
    // Empty dates and property 0 filter nothing, so both appointments reach the page.
    const QString h = pagina_citas(buscar_citas_lista({}, {}, 0), QStringLiteral("Agenda"));
    EXPECT_TRUE(h.contains(QStringLiteral("<b>Agenda</b>")));
    EXPECT_TRUE(h.contains(QStringLiteral(">13/03/2026<")));
    // The day of the appointment itself must not appear anywhere, as the column holds the reminder
    // day in its place.
    EXPECT_FALSE(h.contains(QStringLiteral("15/03/2026")));
    EXPECT_TRUE(h.contains(QStringLiteral("Ana &lt;b&gt;")));
    EXPECT_TRUE(h.contains(QStringLiteral("Calle &lt;Mayor&gt; &amp; 1")));
    EXPECT_TRUE(h.contains(QStringLiteral(">Entrega de llaves<")));
    // Luis has property 0, so his row shows this text where the address would go.
    EXPECT_TRUE(h.contains(QStringLiteral(">No Encontrada<")));
    for (const char* cab : {"Fecha", "Hora", "Cliente", "Teléfono", "Vivienda", "Motivo"})
        EXPECT_TRUE(h.contains(QStringLiteral("<b>") + QString::fromUtf8(cab) + QStringLiteral("</b>"))) << cab;
    // No appointment: an empty page, without logo or title.
    const QString vacia = pagina_citas(citas_de_hoy(QDate(2030, 1, 1)), QStringLiteral("Agenda"));
    EXPECT_FALSE(vacia.contains(QStringLiteral("Agenda")));
    EXPECT_FALSE(vacia.contains(QStringLiteral("<table")));
}

TEST_F(InformesAgenda, ImprimirEscribeElVisorYLoMuestra)
{
    cita(QDate(2026, 3, 15), 0, QStringLiteral("Ana"), 0, QStringLiteral("Pago Fianza"));
    imprimir_citas(citas_de_hoy(QDate(2026, 3, 15)), QStringLiteral("Agenda"));
    EXPECT_TRUE(leer_fichero(QStringLiteral("visor.html")).contains("Pago Fianza"));
    // Comparing the whole list also proves that no second dialog was opened.
    EXPECT_EQ(modal.clases(), QStringList{QStringLiteral("Visor")});
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(InformesAgenda, ElInformeDesdeHoyConUnBloquePorCitaConCasaActiva)
{
    const qint64 activa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Sol 1"));
    const qint64 baja = nueva_casa({{"referencia", "R2"}, {"direccion_casa", "Calle Baja"}, {"estado", "Desactivada"}});
    const QDate hoy(2026, 3, 10);
    cita(QDate(2026, 3, 15), 2, QStringLiteral("Ana"), activa, QStringLiteral("Visita Vivienda"));
    // This row and the next two each break one condition: a property that is deactivated, no
    // property at all, and a day before hoy with an active property. Only Ana's meets both.
    cita(QDate(2026, 3, 12), 0, QStringLiteral("Inactiva"), baja, QStringLiteral("Firma Contrato"));
    cita(QDate(2026, 3, 12), 0, QStringLiteral("Otros"), 0, MOTIVO_OTROS, QStringLiteral("Llaves"));
    cita(QDate(2026, 3, 9), 0, QStringLiteral("Ayer"), activa, QStringLiteral("Pago Fianza"));
    Informe i = Agenda_Citas(QDateTime(hoy, QTime(11, 0)));
    EXPECT_EQ(i.titulo, QStringLiteral("Agenda de Citas"));
    const Maquetacion m = i.maquetar();
    // Only the appointment with an active property prints its block; yesterday's is out.
    ASSERT_EQ(m.buscar(QStringLiteral("Texto5")).size(), 1);
    // The size check above has to be an ASSERT: taking [0] of an empty list would be out of range.
    EXPECT_EQ(m.buscar(QStringLiteral("Texto5"))[0]->texto(), QStringLiteral("Ana"));
    EXPECT_EQ(m.buscar(QStringLiteral("Texto1"))[0]->texto(), QStringLiteral("13/03/2026"));
    EXPECT_EQ(m.buscar(QStringLiteral("Texto2"))[0]->texto(), QStringLiteral("Calle Sol 1"));
    EXPECT_EQ(m.buscar(QStringLiteral("Texto9"))[0]->texto(), QStringLiteral("Traer llaves"));
    EXPECT_EQ(m.buscar(QStringLiteral("Texto3")).size(), 0); // hidden group strip
    const QStringList t = m.textos();
    EXPECT_TRUE(t.contains(QStringLiteral("10/03/2026"))); // the report's date
    EXPECT_TRUE(t.contains(QStringLiteral("Fecha Cita:")));
    EXPECT_FALSE(t.contains(QStringLiteral("Ayer")));
    // The expected colour is taken from the palette in use, so changing the palette's value
    // doesn't break the test.
    EXPECT_EQ(i.control(QStringLiteral("Label_Fecha"))->color_letra, color_de(g_paleta.color_cabecera));
}

} // namespace
