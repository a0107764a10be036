// The printed pages of the property list and of the available properties, as the
// user prints them: each list's own spacer, cell spacing, cell colour and alignment.
#include "core/lista.h"
#include "data/ajustes_programa.h"
#include "entorno_casas.h"
#include "properties/casas_disponibles.h"
#include "properties/ficha_modificar_casas.h"
#include "support/pulsar.h"

#include <QDir>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// The printed page is read back from visor.html in the test's folder, so a test presses the print
// button before it calls pagina(), which decodes the file as UTF-8 for texts such as "Nº" and "€".
class PaginasListados : public EntornoCasas {
protected:
    QString pagina() const { return QString::fromUtf8(leer_fichero("visor.html")); }
    // Returns the text from the first occurrence of the mark to the end, the mark included. With
    // an absent mark indexOf() gives -1, and mid(-1) returns the whole text.
    static QString tras(const QString& texto, const QString& marca) { return texto.mid(texto.indexOf(marca)); }
};

TEST_F(PaginasListados, ThePropertyListsPageHasItsSpacerAndBoldHeaders)
{
    // The address carries tags of its own, so the page has to show them escaped: <b> must arrive
    // as &lt;b&gt;, or the browser would take it for markup.
    casa("R1", "Calle <b>Sol</b> 1", "Ana", 650.0);
    Ficha_Modificar_Casas& f = pantalla<Ficha_Modificar_Casas>();
    ASSERT_TRUE(activar_ventana(&f));
    pulsar_celda(f.grid_modificar, 0, 1);
    pulsar(f.Picture_Imprimir);
    const QString h = pagina();
    // The spacer stands between the title bar and the data table.
    EXPECT_TRUE(tras(h, "id='AutoNumber1'")
                    .contains("Listado de Viviendas</font></b></td></tr></table><table><tr><td></td></tr></table>"
                              "<table border='1' cellpadding='2' cellspacing='4'"));
    EXPECT_TRUE(h.contains("><b>Referencia</b></font></td>"));
    EXPECT_FALSE(h.contains("<strong>"));
    EXPECT_TRUE(
        h.contains("<td align='center'><font face='Segoe UI' size='2'>Calle &lt;b&gt;Sol&lt;/b&gt; 1</font></td>"));
}

TEST_F(PaginasListados, TheAvailableListsPageAlignsItsColumnsOnWhite)
{
    const qint64 id = casa("R1", "Calle Sol 1", "Ana", 650.0);
    // The price shown to a client adds the commission to the 650 stored: 650 plus 10 % is 715, the
    // figure expected below as "715 €", with no decimals.
    conexion().actualizar("casas", id, {{"comision", 10.0}, {"tipo", "Piso"}, {"modo", "Temporada"}});
    // The symbol is a global setting, put in place before the screen opens so that the price cell
    // can carry it.
    g_ajustes.simbolo_moneda = QStringLiteral("€");
    Casas_Disponibles& s = pantalla<Casas_Disponibles>();
    ASSERT_TRUE(activar_ventana(&s));
    pulsar(s.Command_Imprimir);
    const QString h = pagina();
    EXPECT_TRUE(h.contains("</tr></table><table border='1' style='border-collapse: collapse' bgcolor='#ffffff' "
                           "bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>"
                           "<table border='1' cellpadding='2' cellspacing='2'"));
    EXPECT_TRUE(h.contains("><b>Nº Reservas</b></font></td>"));
    // Holds a whole cell, %1 its alignment and %2 its text. The tags close around the text, so "0"
    // matches a cell holding just that, not a digit inside another figure.
    const QString celda =
        QStringLiteral("<td bgcolor='#ffffff' align='%1'><font face='Segoe UI' size='2'>%2</font></td>");
    EXPECT_TRUE(h.contains(celda.arg("left", "R1")));
    EXPECT_TRUE(h.contains(celda.arg("left", "Calle Sol 1")));
    EXPECT_TRUE(h.contains(celda.arg("center", "Piso")));
    EXPECT_TRUE(h.contains(celda.arg("right", "Temporada")));
    EXPECT_TRUE(h.contains(celda.arg("right", "715 €")));
    EXPECT_TRUE(h.contains(celda.arg("right", "0")));
}

// A page that cannot be written is reported with the list's own words, without icon.
TEST_F(PaginasListados, ThePropertyListReportsAPageItCannotWrite)
{
    casa("R1", "Calle Sol 1", "Ana", 650.0);
    // A directory at that path makes opening it for writing fail whatever rights the test runs
    // with.
    ASSERT_TRUE(QDir().mkpath(ruta("visor.html"))); // a folder in the file's place
    Ficha_Modificar_Casas& f = pantalla<Ficha_Modificar_Casas>();
    ASSERT_TRUE(activar_ventana(&f));
    pulsar_celda(f.grid_modificar, 0, 1);
    pulsar(f.Picture_Imprimir);
    // Stops the test here unless there is exactly one message, since the checks below read message
    // 0.
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith("Ocurrió un Error ")) << mensajes.visto(0).texto.toStdString();
    EXPECT_FALSE(mensajes.visto(0).texto.startsWith("Ocurrió un Error:"));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    // The failure ends the printing: no modal window is opened after the message.
    EXPECT_TRUE(modal.abiertas.empty());
}

} // namespace
