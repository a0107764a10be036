// The two page styles, visor.html, and Visor showing, printing and handing it over.
#include "core/navegador_paginas.h"
#include "core/paginas_html.h"
#include "core/visor.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/pulsar.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Fixture for pages built without a database. SetUp writes known colours into the program folder
// and fills a small grid, so a test can take headers and rows from a real widget, build a page
// from them and compare it with exact text.
class Paginas : public prueba::EntornoPrueba {
protected:
    // gtest calls SetUp after the constructor, so the flag already has its value when the base
    // class's SetUp runs.
    Paginas() { con_base_datos = false; }
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
        // BORDER #00FF00, BACK #FF0000, TEXT (data) #808080, TEXT (letters) #0000FF.
        escribir_fichero(QStringLiteral("colores.ini"),
                         "[Configuracion_Colores]\r\ncolor_tabla=255\r\ncolor_bordes=65280\r\n"
                         "color_letras=16711680\r\ncolor_letra_datos=8421504\r\n");
        // The fourth column gets width 0, which is how a grid hides its id; datos_de_grid must
        // leave it out, so the tests expect three headers and no 7 or 9 from the ids. The second
        // cell of the first row holds characters that HTML must escape, and the second row an
        // accented letter.
        grid.setColumnCount(4);
        grid.setHorizontalHeaderLabels({"Referencia", "Cliente", "Importe", "id"});
        grid.setColumnWidth(3, 0);
        const QStringList filas[] = {{"C-1", "<b>&", "1.234,56", "7"}, {"C-2", "Peña", "10,00", "9"}};
        grid.setRowCount(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) grid.setItem(r, c, new QTableWidgetItem(filas[r][c]));
    }
    // Saves a plain picture with the proportions of the 250 by 110 box the pages give the logo.
    // The ASSERT leaves just this helper when the save fails; the calling test goes on and then
    // fails on its own checks.
    void poner_logo(const QString& ruta) const
    {
        QImage logo(25, 11, QImage::Format_RGB32);
        logo.fill(Qt::darkCyan);
        ASSERT_TRUE(logo.save(ruta, "JPG"));
    }
    // Decodes the file as UTF-8 for checks on its text. Tests that care about the exact bytes read
    // them with leer_fichero instead.
    QString visor_html() const { return QString::fromUtf8(leer_fichero(QStringLiteral("visor.html"))); }

    // gtest builds a new fixture for each test, so changes a test makes to the grid do not reach
    // the next one.
    QTableWidget grid;
};

// Checks style A against literal text, one part at a time. The start and the end are anchored; the
// parts between are searched for on their own, so a change in a single attribute or quote fails
// the part it belongs to.
TEST_F(Paginas, EstiloADesdeUnaListaPiezaAPieza)
{
    poner_logo(ruta(QStringLiteral("logotipo.jpg")));
    // The grid's text goes into the page raw. Escaping is the builder's work, which the cell
    // checks below show: the client goes in as typed and comes out as entities.
    const DatosGrid datos = datos_de_grid(&grid);
    EXPECT_EQ(datos.cabeceras, QStringList({"Referencia", "Cliente", "Importe"}));
    PaginaEstiloA p;
    p.titulo = QStringLiteral("Recibos de <Clientes> & más");
    p.cabeceras = datos.cabeceras;
    p.filas = datos.filas;
    const QString h = pagina_estilo_a(p);

    EXPECT_TRUE(h.startsWith(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>")));
    EXPECT_TRUE(h.contains(
        QStringLiteral(
            "<table border='3' cellpadding='4' style='border-collapse: collapse' bordercolor='#FFFFFF' width='100%' "
            "id='AutoNumber4'><tr><td width='100%'><p align='right'><img alt='Acceda a Opciones - Configuración "
            "General. para insertar su logotipo' border='0' src='%1' width='250' height='110'></td></tr></table>")
            .arg(ruta(QStringLiteral("logotipo.jpg")))));
    // The colours file keeps red in the lowest byte: color_tabla=255 must come out as #FF0000 and
    // color_bordes=65280 as #00FF00. With red and blue swapped the background would read #0000FF.
    // No text colour is set on the page yet, so the title takes the data colour, 8421504, which is
    // #808080.
    EXPECT_TRUE(h.contains(QStringLiteral(
        "<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' bordercolor='#00FF00' "
        "width='100%' id='AutoNumber1' bgcolor='#FF0000'><tr><td width='100%'><p align='center'><b>"
        "<font face='Segoe UI' size='2' color='#808080'>Recibos de &lt;Clientes&gt; &amp; más</font></b></td>"
        "</tr></table>")));
    const QString cabecera = QStringLiteral(
        "<td bgcolor='#FF0000' align='center'><font face='Segoe UI' size='2' color='#808080'><strong>%1"
        "</strong></font></td>");
    EXPECT_TRUE(h.contains(
        QStringLiteral("<table border='1' cellpadding='2' cellspacing='4' style='border-collapse: collapse' "
                       "bordercolor='#00FF00' width='100%' id='AutoNumber2'><tr>")
        + cabecera.arg("Referencia") + cabecera.arg("Cliente") + cabecera.arg("Importe") + QStringLiteral("</tr>")));
    const QString celda = QStringLiteral("<td align='center'><font face='Segoe UI' size='2'>%1</font></td>");
    // Both rows are looked for as a single string, from the first row's opening to the table's
    // end, so nothing may stand between the rows or after the last one.
    EXPECT_TRUE(h.contains(QStringLiteral("<tr>") + celda.arg("C-1") + celda.arg("&lt;b&gt;&amp;")
                           + celda.arg("1.234,56") + QStringLiteral("</tr><tr>") + celda.arg("C-2") + celda.arg("Peña")
                           + celda.arg("10,00") + QStringLiteral("</tr></table>")));
    // The title bar has a bold tag of its own, followed by a font tag. The ampersand in the search
    // makes it match just a cell that was written without escaping.
    EXPECT_FALSE(h.contains(QStringLiteral("<b>&")));
    EXPECT_TRUE(h.endsWith(QStringLiteral("</table></body></html>\r\n")));

    // Another text colour; the logo without alt text; a list with its header row only.
    p.color_texto = leer_color_letras();
    // The same page is built again with these fields changed. The letters colour, 16711680, is
    // blue in the highest byte and must show as #0000FF in the headers too, not just in the title.
    p.alt_logo = false;
    p.filas.clear();
    const QString h2 = pagina_estilo_a(p);
    EXPECT_TRUE(h2.contains(QStringLiteral("<img border='0' src='")));
    EXPECT_TRUE(h2.contains(QStringLiteral("color='#0000FF'><strong>Cliente</strong>")));
    // With no rows, the header row is followed at once by the end of the table: no empty row is
    // written.
    EXPECT_TRUE(h2.contains(QStringLiteral("</strong></font></td></tr></table></body></html>")));
}

// Follows the header block through its cases in one folder: no logo with its text, no logo without
// it, and then a logo whose file name is in capitals.
TEST_F(Paginas, SinLogoSeVeSuTextoAlternativoYElLogoSeEncuentraSinMirarMayusculas)
{
    PaginaEstiloA p;
    p.titulo = QStringLiteral("Casas");
    // Nothing has put a logo in the folder yet, so the page must have no image at all instead of
    // one that points to a missing file.
    EXPECT_FALSE(pagina_estilo_a(p).contains(QStringLiteral("<img")));
    EXPECT_TRUE(cabecera_estilo_a(p).contains(
        QString::fromUtf8("Acceda a Opciones - Configuración General. para insertar su logotipo")));
    // alt_logo also governs the text that stands in for a missing logo: once it is false, the word
    // must be gone from the header block.
    p.alt_logo = false;
    EXPECT_FALSE(cabecera_estilo_a(p).contains(QStringLiteral("logotipo")));
    p.alt_logo = true;
    // Where file names are case sensitive this is a different name from logotipo.jpg. The page
    // must find it and put into src the name as it is on disk, since the lower-case one would open
    // nothing.
    poner_logo(ruta(QStringLiteral("LOGOTIPO.JPG")));
    EXPECT_TRUE(cabecera_estilo_a(p).contains(QStringLiteral("src='%1'").arg(ruta(QStringLiteral("LOGOTIPO.JPG")))));
    // cabecera_estilo_a ends before the list's table, which carries the id AutoNumber2. A writer
    // with a table of its own can therefore start from this block.
    EXPECT_FALSE(cabecera_estilo_a(p).contains(QStringLiteral("AutoNumber2")));
}

TEST_F(Paginas, EstiloBSinFechaYConFecha)
{
    // Network mode: the logo comes from the shared data folder.
    QTemporaryDir compartida;
    // From here ruta and ruta_datos name different folders. The logo is saved just in the shared
    // one, so a page that looked for it in the program folder would not find it.
    g_rutas.carpeta_datos = compartida.path();
    poner_logo(ruta_datos(QStringLiteral("logotipo.jpg")));
    PaginaEstiloB p;
    p.titulo = QStringLiteral("Entradas & Salidas");
    // Each column carries its header and its width as a percentage; 60 and 40 come back as the
    // width attributes of the header cells below.
    p.columnas = {{QStringLiteral("Casa"), 60}, {QStringLiteral("Día"), 40}};
    // Style B takes whole rows of ready HTML, so the caller escapes the data. In style A the
    // builder escapes the cells; doing it in both places would turn an ampersand entity into
    // visible text.
    p.filas_html << QStringLiteral("<tr><td>%1</td><td>1</td></tr>").arg(escapar_html(QStringLiteral("<b>&")));
    p.color_texto = leer_color_letras();
    const QString logo = ruta_datos(QStringLiteral("logotipo.jpg"));
    QString h = pagina_estilo_b(p);
    // Without the date the page opens with the logo alone, aligned left. Being a startsWith, this
    // also rules out anything between the body tag and the logo's table.
    EXPECT_TRUE(h.startsWith(
        QStringLiteral(
            "<html><head><meta charset=\"utf-8\"></head><body>"
            "<table border='1' bgcolor='#ffffff' bordercolor='#ffffff' style='border-collapse: collapse'><tr>"
            "<td bgcolor='#ffffff'><img width='250' height='110' alt='Ponga su logotipo' src='%1' align='left'>"
            "</td></tr></table><br>")
            .arg(logo)));
    EXPECT_TRUE(h.contains(QStringLiteral(
        "<table width='100%' align='center' border='1' style='border-collapse:collapse' bgcolor='#FF0000' "
        "bordercolor='#00FF00'><tr><td align='center'><font face='Segoe UI' size='2' color='#0000FF'><b>"
        "Entradas &amp; Salidas</b></font></td></tr></table>"
        "<table width='100%' bgcolor='#ffffff' bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>"
        "<table border='1' cellpadding='0' align='center' cellspacing='0' style='border-collapse: collapse' "
        "bordercolor='#111111' width='100%' id='AutoNumber1' bgcolor='#FFFFFF'><tr><td width='100%'>"
        "<table border='1' cellpadding='2' cellspacing='2' style='border-collapse: collapse' bordercolor='#c0c0c0' "
        "width='100%' id='AutoNumber2'><tr>"
        "<td width='60%' align='center' bgcolor='#FF0000'><font face='Tahoma' size='2' color='#0000FF'>Casa</font></td>"
        "<td width='40%' align='center' bgcolor='#FF0000'><font face='Tahoma' size='2' color='#0000FF'>Día</font></td>"
        "</tr>")));
    // The list's table sits inside a one-cell table that draws the outer border, so two tables are
    // closed after the last row. The row also shows that the ready HTML is not escaped a second
    // time.
    EXPECT_TRUE(h.contains(QStringLiteral("<tr><td>&lt;b&gt;&amp;</td><td>1</td></tr></table></td></tr></table>")));
    EXPECT_TRUE(h.endsWith(QStringLiteral("</body></html>\r\n")));

    // With the date on, the top table has two cells: the date in words at the left and the logo at
    // the right, with another alternative text.
    p.fechada = true;
    // An empty text colour means the data colour from the colours file, so the title goes from
    // #0000FF to #808080.
    p.color_texto.clear();
    h = pagina_estilo_b(p);
    EXPECT_TRUE(h.contains(
        QStringLiteral(
            "<table width='100%' border='1' bgcolor='#ffffff' bordercolor='#ffffff' style='border-collapse: collapse'>"
            "<tr><td align='left' valign='bottom'><font face='Segoe UI' size='2'>%1</font></td>"
            "<td align='right' bgcolor='#ffffff'><img width='250' height='110' alt='Opciones - Configuracion General' "
            "src='%2' align='right'></td></tr></table><br>")
            .arg(fecha_larga(QDate::currentDate()), logo)));
    EXPECT_TRUE(h.contains(QStringLiteral("color='#808080'><b>Entradas")));

    // visor.html stays in the program folder.
    escribir_visor(h);
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("visor.html"))));
    EXPECT_FALSE(QFile::exists(ruta_datos(QStringLiteral("visor.html"))));
}

TEST_F(Paginas, VisorHtmlEsUtf8YSiempreUnDocumentoEntero)
{
    PaginaEstiloA p;
    p.titulo = QStringLiteral("Configuración");
    escribir_visor(pagina_estilo_a(p));
    // Read as bytes, because decoding could hide a wrong encoding: the accented o must be the two
    // bytes C3 B3 of UTF-8, where Latin-1 would hold the single byte F3.
    const QByteArray bytes = leer_fichero(QStringLiteral("visor.html"));
    EXPECT_TRUE(bytes.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(bytes.contains("Configuraci\xC3\xB3n"));

    // A writer's own page gets its declaration and its closing tags.
    escribir_visor(cabecera_estilo_a(p) + QStringLiteral("<table><tr><td>x</td></tr></table>"));
    // The header block ends without closing the document, and here a table follows it. The count
    // of one shows that the declaration is present and not doubled, whichever of the two functions
    // supplied it.
    EXPECT_EQ(visor_html().count(QStringLiteral("charset")), 1);
    EXPECT_TRUE(visor_html().endsWith(QStringLiteral("</body></html>\r\n")));
    // The word in the data is no declaration.
    escribir_visor(QStringLiteral("<html><body><table><tr><td>Charset S.L.</td></tr></table>"));
    // The page has its html and body tags but no head, so the declaration must be put between
    // them. A search for the bare word would have been satisfied by the company name in the cell
    // and left it out.
    EXPECT_TRUE(visor_html().startsWith(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>")));
    // A fragment with no html tag at all gets the whole frame around it.
    escribir_visor(QStringLiteral("<table><tr><td>solo</td></tr></table>"));
    EXPECT_TRUE(visor_html().startsWith(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>")));

    // A long page is written whole, byte for byte: a character of two halves cut where
    // the writer's pieces meet (every 2^18 characters), then three-byte characters.
    QString larga = QStringLiteral("<html><head><meta charset='utf-8'></head><body>");
    // The padding brings the text to 2^18 - 1 = 262143 characters. The emoji's first half is then
    // the last character of the first piece and its second half opens the next; encoded apart, the
    // halves would not give the emoji's four bytes.
    larga += QString((1 << 18) - 1 - larga.size(), u'x') + QStringLiteral("\U0001F600");
    // These 300000 characters run past the next meeting point as well, at 2^19 = 524288, so there
    // a piece ends among three-byte characters.
    larga += QString(300000, QChar(0x20AC)) + QStringLiteral("ñ</body></html>");
    escribir_visor(larga);
    // Compared inside EXPECT_TRUE so that a failure does not print more than a megabyte of page.
    EXPECT_TRUE(leer_fichero(QStringLiteral("visor.html")) == larga.toUtf8());

    // A file that cannot be replaced is an error, not a silent success.
    QFile::remove(ruta(QStringLiteral("visor.html")));
    // A folder that holds the name makes the replacement fail whatever rights the tests run with.
    // The old page has to be removed first, or mkdir would find the name taken.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("visor.html")));
    EXPECT_THROW(escribir_visor(pagina_estilo_a(p)), ErrorBD);
}

// Bytes the calling thread has read from files and sockets (its own I/O count), or -1.
qint64 leidos_por_este_hilo() { return cuenta_io("/proc/thread-self/io", "rchar"); }

// A page of the program's and the pictures it names (one beside it, one by a whole path
// written with an entity) are read beside the windows: the windows' thread reads neither,
// and the browser shows them.
class PaginasDelPrograma : public Paginas {
protected:
    // The base constructor has already run and set the flag to false; this body sets it again,
    // still before SetUp.
    PaginasDelPrograma() { con_base_datos = true; } // as the program runs, with its database open
};

TEST_F(PaginasDelPrograma, LaPaginaYSusImagenesSeLeenFueraDelHiloDeLasVentanas)
{
    // Without the count both readings would be -1, their difference 0, and the limit below would
    // be met whatever thread did the reading.
    if (leidos_por_este_hilo() < 0) GTEST_SKIP() << "this kernel keeps no I/O count per thread";
    // The ampersand in the folder name has to be written as an entity in src, so this picture is
    // found just if the entity is undone before the path is used.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("a&b")));
    // BMP is saved uncompressed: 700 x 700 x 3 = 1470000 bytes. One picture read by this thread
    // would already pass the limit of 1 << 20 = 1048576.
    QImage foto(700, 700, QImage::Format_RGB888);
    foto.fill(Qt::darkCyan);
    const QString junto = ruta(QStringLiteral("junto.bmp")), lejos = ruta(QStringLiteral("a&b/lejos.bmp"));
    ASSERT_TRUE(foto.save(junto, "BMP"));
    ASSERT_TRUE(foto.save(lejos, "BMP"));
    // Well over a megabyte of page and of each picture.
    const QString pagina = QStringLiteral("<html><head><meta charset='utf-8'></head><body><p>Peña</p>")
                           + QStringLiteral("<img src='junto.bmp'><img src='%1'>").arg(escapar_html(lejos))
                           + QStringLiteral("<!-- %1 --></body></html>").arg(QString(1 << 21, u'x'));
    escribir_fichero(QStringLiteral("pagina.html"), pagina.toUtf8());

    NavegadorPaginas navegador;
    navegador.resize(600, 400);
    navegador.show();
    // Counted after the window is shown, so what Qt reads to put it on screen stays out of the
    // difference.
    const qint64 antes = leidos_por_este_hilo();
    navegador.mostrar_pagina(ruta(QStringLiteral("pagina.html")));
    navegador.document()->adjustSize(); // lays the page out: the pictures are asked for
    for (const QString& src : {QStringLiteral("junto.bmp"), lejos}) {
        SCOPED_TRACE(src.toStdString());
        // The document is asked for each picture by the name in its src, with the entity undone. A
        // picture that did not load would have an empty size.
        const QImage mostrada = navegador.document()->resource(QTextDocument::ImageResource, QUrl(src)).value<QImage>();
        EXPECT_EQ(mostrada.size(), foto.size());
    }
    // Read once both pictures are known to be in the document, so their loading falls wholly
    // between the two counts. The limit leaves room for small reads, but not for the page or for
    // either picture.
    const qint64 leidos = leidos_por_este_hilo() - antes;
    EXPECT_LT(leidos, 1 << 20) << "the windows' thread read the page or its pictures";
    EXPECT_TRUE(navegador.toPlainText().startsWith(QStringLiteral("Peña")));
}

TEST_F(Paginas, ElVisorMuestraLaPaginaLaImprimeYLaPasaAlProcesadorDeTextos)
{
    poner_logo(ruta(QStringLiteral("logotipo.jpg")));
    const DatosGrid datos = datos_de_grid(&grid);
    PaginaEstiloA p;
    p.titulo = QStringLiteral("Listado de Recibos");
    p.cabeceras = datos.cabeceras;
    p.filas = datos.filas;
    escribir_visor(pagina_estilo_a(p));

    QString mostrado;
    // The step stands in for the user: it is queued before mostrar_visor, gets the dialog that
    // opens, and its return value is the dialog's result. The locals it captures by reference live
    // on because it runs inside that call. The cast to a reference throws if another kind of
    // dialog opens.
    modal.pasos.push_back([&](QDialog& d) {
        auto& v = dynamic_cast<Visor&>(d);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Velmora"));
        EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
        mostrado = v.WebVisor->toPlainText();
        // The title bar's background shows (and prints) as in a browser.
        QTextCursor cursor(v.WebVisor->document());
        cursor.movePosition(QTextCursor::Start);
        while (!cursor.currentTable() && cursor.movePosition(QTextCursor::NextBlock)) {}
        while (cursor.currentTable() && cursor.movePosition(QTextCursor::NextBlock)) {} // logo block
        while (!cursor.currentTable() && cursor.movePosition(QTextCursor::NextBlock)) {}
        EXPECT_NE(cursor.currentTable(), nullptr);
        // EXPECT does not stop the step, so the table is tested again before use. ASSERT cannot be
        // used here, as it returns without a value and the step must return an int.
        if (cursor.currentTable()) {
            EXPECT_EQ(cursor.currentTable()->cellAt(0, 0).format().background().color(), QColor(0xFF, 0, 0));
        }
        pulsar(v.Picture_Imprimir);
        pulsar(v.Picture_Word);
        // The first handing over succeeds and this second one is made to fail. Both are recorded,
        // which is why two paths but just one message are expected below.
        escritorio.resultado = false;
        pulsar(v.Picture_Word);
        return int(QDialog::Rejected);
    });
    mostrar_visor();
    EXPECT_EQ(modal.clases(), QStringList({"Visor"}));
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Listado de Recibos")));
    // The viewer shows the text as typed: the entities of the file have been turned back into
    // characters.
    EXPECT_TRUE(mostrado.contains(QStringLiteral("<b>&")));
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Peña")));

    // An ASSERT, because the lines below index the first document.
    ASSERT_EQ(impresion.pdfs.size(), 1);
    const QString texto = prueba::texto_pdf(impresion.pdfs[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("Listado de Recibos"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<b>&"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Referencia")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Peña")));
    // No page number at the foot of the page.
    EXPECT_FALSE(texto.simplified().endsWith(QStringLiteral(" 1"))) << texto.toStdString();
    EXPECT_EQ(prueba::paginas_pdf(impresion.pdfs[0]), 1);

    EXPECT_EQ(escritorio.procesador_textos,
              QStringList({ruta(QStringLiteral("visor.html")), ruta(QStringLiteral("visor.html"))}));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error:")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    EXPECT_EQ(mensajes.visto(0).botones, Botones::Aceptar);
}

} // namespace

namespace {

// The table writer writes the very text of the one-piece builder, whatever the
// variations of a list's page.
TEST_F(Paginas, ElEscritorPorFilasEscribeElMismoTextoQueLaPaginaEntera)
{
    poner_logo(ruta(QStringLiteral("logotipo.jpg")));
    PaginaEstiloA base;
    base.titulo = QStringLiteral("Listado <de> Clientes");
    base.cabeceras = {QStringLiteral("Nombre"), QStringLiteral("Importe")};
    base.filas = {{QStringLiteral("Peña & Cía"), QStringLiteral("1,00")},
                  {QStringLiteral("<b>"), QString()},
                  // Every width of UTF-8 (an emoji is a surrogate pair) and every entity.
                  {QStringLiteral("ñ € \U0001F3E0 'a' \"b\" <>&"), QStringLiteral("x").repeated(5000)}};
    // Without rows, just the header and the end of the page are written, and the progress function
    // must still be called.
    PaginaEstiloA vacia = base;
    vacia.filas = {};
    // Starts from the base page, so its awkward texts are also written with the other spacing,
    // bold, background, alignments and closing.
    PaginaEstiloA variada = base;
    variada.espaciador = QStringLiteral("<table><tr><td></td></tr></table>");
    variada.espaciado_celdas = 2;
    variada.negrita = QStringLiteral("b");
    variada.fondo_celdas = QStringLiteral("#ffffff");
    variada.alineaciones = {QStringLiteral("left"), QStringLiteral("right")};
    variada.cerrada = true;
    variada.alt_logo = false;
    // Half a surrogate pair, as a damaged text may hold: the same bytes as the page written whole.
    variada.filas << QStringList{QStringLiteral("a") + QChar(0xD83C) + QStringLiteral("b"), QString(QChar(0xDFE0))};
    for (const PaginaEstiloA& p : {base, vacia, variada}) {
        const QString entera = pagina_estilo_a(p);
        QVector<qsizetype> avances;
        // The function is called inside escribir_visor, so capturing the local list by reference
        // is enough.
        escribir_visor(p, [&](qsizetype fila) { avances << fila; });
        EXPECT_EQ(leer_fichero(QStringLiteral("visor.html")), entera.toUtf8());
        // The bar moves with the rows written, at the hold's turns, and ends at the last row.
        ASSERT_FALSE(avances.isEmpty());
        EXPECT_TRUE(std::is_sorted(avances.cbegin(), avances.cend()));
        // For the page without rows this means a last report of 0. The list is known not to be
        // empty at this point, which back() requires.
        EXPECT_EQ(avances.back(), p.filas.size());
    }
}

TEST_F(Paginas, UnaListaLargaSeVeEnElVisorYSeImprimeHojaAHojaConSusCabeceras)
{
    PaginaEstiloA p;
    p.titulo = QStringLiteral("Listado de Recibos");
    p.cabeceras = {QStringLiteral("Referencia"), QStringLiteral("Cliente")};
    p.alineaciones = {QStringLiteral("left"), QStringLiteral("right")};
    for (int i = 1; i <= 300; ++i)
        p.filas << QStringList{QStringLiteral("R-%1").arg(i), QStringLiteral("Peña <%1>").arg(i)};
    // The page is handed over as data, not as finished text. The test expects Visor to say that it
    // shows a table, and takes its content from texto() instead of from the browser.
    escribir_visor(p);

    QString mostrado;
    bool tabla = false;
    modal.pasos.push_back([&](QDialog& d) {
        auto& v = dynamic_cast<Visor&>(d);
        tabla = v.muestra_tabla();
        mostrado = v.texto();
        pulsar(v.Picture_Imprimir);
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(mostrar_visor());
    EXPECT_TRUE(tabla);
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Listado de Recibos")));
    // texto() joins the cells of a row with a tab, and gives them unescaped. Finding row 300 shows
    // that the list is there to its end.
    EXPECT_TRUE(mostrado.contains(QStringLiteral("R-300\tPeña <300>")));

    ASSERT_EQ(impresion.pdfs.size(), 1);
    const QString texto = prueba::texto_pdf(impresion.pdfs[0]);
    const int hojas = prueba::paginas_pdf(impresion.pdfs[0]);
    // Several sheets are needed for the header count below to say anything; on one sheet a header
    // printed just once would pass.
    EXPECT_GT(hojas, 3);
    EXPECT_TRUE(texto.contains(QStringLiteral("Listado de Recibos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("R-1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Peña <300>")));
    // Every sheet repeats the header row; the title block is on the first only.
    EXPECT_EQ(texto.count(QStringLiteral("Referencia")), hojas);
    EXPECT_EQ(texto.count(QStringLiteral("Listado de Recibos")), 1);
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(Paginas, EnUnaHojaEstrechaLasCabecerasYLasMarcasSeImprimenEnterasYLaDireccionLargaPorPalabras)
{
    // Thirteen columns on a portrait sheet: the long texts wrap before any header or mark gives up room.
    PaginaEstiloA p;
    p.titulo = QStringLiteral("Ver ocupación");
    p.cabeceras = {QStringLiteral("Dirección")};
    for (const char* m : {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
                          "Octubre", "Noviembre", "Diciembre"})
        p.cabeceras << QString::fromUtf8(m);
    const QString larga = QStringLiteral("Urbanización Residencial Las Palmeras del Mediterráneo, bloque 7");
    for (int i = 0; i < 5; ++i) {
        QStringList fila{larga};
        // The mark falls in the ninth month, under the longest of the month names, so that column
        // has two wide texts to keep whole. The other months are empty cells.
        for (int m = 1; m <= 12; ++m) fila << (m == 9 ? QStringLiteral("---------2026") : QString());
        p.filas << fila;
    }
    escribir_visor(p);
    modal.pasos.push_back([&](QDialog& d) {
        pulsar(dynamic_cast<Visor&>(d).Picture_Imprimir);
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(mostrar_visor());
    ASSERT_EQ(impresion.pdfs.size(), 1);
    const QString texto = prueba::texto_pdf(impresion.pdfs[0]);
    for (const QString& c : p.cabeceras) EXPECT_TRUE(texto.contains(c)) << c.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("---------2026")));
    // The address must not be found in one run, which shows that it was wrapped.
    EXPECT_FALSE(texto.contains(larga));
    // One appearance for each of the five rows means that no word was split or lost. The count
    // also matches inside other words, so the title, the headers and the mark must not contain any
    // word of the address, the closing 7 included.
    for (const QString& palabra : larga.split(u' ')) EXPECT_EQ(texto.count(palabra), 5) << palabra.toStdString();
    // Text that did not fit must wrap, not be cut short with an ellipsis.
    EXPECT_FALSE(texto.contains(u'…'));
}

// A list of many rows (a page of several megabytes, written a piece at a time on a
// thread while the next piece is built), each with text to escape and accents.
class ModeloLargo : public QAbstractTableModel {
public:
    // Enough rows for a page of more than 4 MB, which the test asserts before it relies on it.
    static constexpr int FILAS = 30000;
    // A table model has no children, so a valid parent gets 0 rows and 0 columns.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : FILAS; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol != Qt::DisplayRole) return {};
        return i.column() == 0 ? QStringLiteral("fila %1").arg(i.row()) : QStringLiteral("Peña <&> %1").arg(i.row());
    }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        if (rol != Qt::DisplayRole || o != Qt::Horizontal) return {};
        return seccion == 0 ? QStringLiteral("Fila") : QStringLiteral("Texto");
    }
};

// A long list's page is the page written whole, byte for byte; on a full disk the
// failure is told, no page is shown and the last page stays as it was.
TEST_F(Paginas, LaPaginaLargaEsLaEscritaEnteraYUnDiscoLlenoDejaLaAnterior)
{
    ModeloLargo modelo;
    // The screen is declared before the list that is its child. Locals are destroyed in reverse
    // order, so the list leaves its parent first; the other way round the parent would delete an
    // object on the stack.
    QWidget pantalla;
    QTableView lista(&pantalla);
    lista.setModel(&modelo);
    escribir_pagina_listado(&lista, nullptr, QStringLiteral("Listado"), 0, -1, &pantalla);
    ASSERT_TRUE(mensajes.vistos.empty());
    EXPECT_EQ(modal.clases(), QStringList{"Visor"});
    // Builds the expected page by the other road: the same cells, read straight from the model and
    // put into the in-memory builder.
    PaginaEstiloA p;
    p.titulo = QStringLiteral("Listado");
    p.cabeceras = {"Fila", "Texto"};
    for (int r = 0; r < ModeloLargo::FILAS; ++r)
        p.filas << QStringList{modelo.index(r, 0).data().toString(), modelo.index(r, 1).data().toString()};
    const QByteArray entera = pagina_estilo_a(p).toUtf8();
    // Keeps the second half honest: the page must be larger than the 2 << 20 bytes given to
    // DiscoLleno, so that the writing fails partway.
    ASSERT_GT(entera.size(), 4 << 20);
    EXPECT_TRUE(leer_fichero(QStringLiteral("visor.html")) == entera);

    escribir_visor(QStringLiteral("<html><body>anterior</body></html>"));
    const QByteArray anterior = leer_fichero(QStringLiteral("visor.html"));
    // Forgets the viewer that the first listing opened, so the check below sees just what the
    // failed one does.
    modal.abiertas.clear();
    {
        // The full disk lasts for this block alone. The earlier page was written before it, and
        // the checks that read the file come after it.
        prueba::DiscoLleno lleno(2 << 20);
        escribir_pagina_listado(&lista, nullptr, QStringLiteral("Listado"), 0, -1, &pantalla);
    }
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error No se ha podido escribir")))
        << mensajes.visto(0).texto.toStdString();
    EXPECT_TRUE(modal.abiertas.empty());
    // The failed page had more than enough text to overwrite the short one, so equal bytes mean
    // that the last page was not touched.
    EXPECT_TRUE(leer_fichero(QStringLiteral("visor.html")) == anterior);
    EXPECT_TRUE(pantalla.isEnabled());
}

// A list whose cells run the memory out.
class ModeloSinMemoria : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return 5; }
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        // Rows 0 to 2 give their text and row 3 throws, so the failure comes when part of the list
        // has already been taken.
        if (rol == Qt::DisplayRole && i.row() == 3) throw std::bad_alloc();
        return rol == Qt::DisplayRole ? QVariant(QStringLiteral("x")) : QVariant();
    }
};

TEST_F(Paginas, SinMemoriaParaLaPaginaSeAvisaConElMensajeDelEscritorYNadaTermina)
{
    ModeloSinMemoria modelo;
    QTableView lista;
    lista.setModel(&modelo);
    QWidget pantalla;
    OpcionesPaginaListado o;
    // The text that opens the message, closing space included; the reason is put straight after
    // it.
    o.error = QStringLiteral("Ocurrió un Error ");
    escribir_pagina_listado(&lista, nullptr, QStringLiteral("Listado"), 0, -1, &pantalla, o);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error No hay memoria")))
        << mensajes.visto(0).texto.toStdString();
    EXPECT_TRUE(modal.clases().isEmpty());
    EXPECT_TRUE(pantalla.isEnabled());
    // The wait cursor has to be taken off on the way out of a failure too, or the application
    // would keep it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A list that reads its rows in steps, each slow enough for the window system to run
// between them; the cells of row `falla` run the memory out (-1: none).
class ModeloPorPartes : public QAbstractTableModel {
public:
    // Must be 100 plus a multiple of 100: four steps take the rows from 100 to 500 exactly, and
    // then canFetchMore says no.
    static constexpr int TOTAL = 500;
    explicit ModeloPorPartes(int falla) : falla_(falla) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : filas_; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol != Qt::DisplayRole) return {};
        // Row 450 is in the last step, so it does not exist until the rest has been read and the
        // failure comes after the reading has gone on for a while.
        if (i.row() == falla_) throw std::bad_alloc();
        return QStringLiteral("fila %1-%2").arg(i.row()).arg(i.column());
    }
    bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && filas_ < TOTAL; }
    void fetchMore(const QModelIndex& p) override
    {
        if (p.isValid()) return;
        QThread::msleep(30);
        // Qt wants the insertion announced before the count changes, with both ends included: the
        // first step announces rows 100 to 199. The view is told by endInsertRows once rowCount
        // already gives the new number.
        beginInsertRows({}, filas_, filas_ + 99);
        filas_ += 100;
        endInsertRows();
    }

private:
    int filas_ = 100;
    int falla_;
};

// The rows still to be read are read with the window system running, the bar shown and
// the screen waiting disabled; the screen is back after the page, and after a failure.
TEST_F(Paginas, LasFilasPorLeerSeLeenConLaBarraEnMarchaYLaPantallaEnEspera)
{
    for (const int falla : {-1, 450}) {
        // Both rounds run in one fixture, so the records of the first are cleared before the
        // second.
        mensajes.vistos.clear();
        modal.abiertas.clear();
        ModeloPorPartes modelo(falla);
        QWidget pantalla;
        QTableView lista(&pantalla);
        lista.setModel(&modelo);
        QProgressBar barra(&pantalla);
        barra.hide();
        // Posted now, it runs when the window system first does.
        bool habilitada = true, barra_vista = false;
        // The three values start as the opposite of what is expected, so if the timer does not run
        // the checks fail instead of passing by default.
        int leidas = -1;
        QTimer::singleShot(0, &pantalla, [&] {
            habilitada = pantalla.isEnabled();
            barra_vista = !barra.isHidden();
            // A count below the total shows that events ran while rows were still to be read, not
            // once the reading was over.
            leidas = modelo.rowCount();
        });
        escribir_pagina_listado(&lista, &barra, QStringLiteral("Listado"), 0, -1, &pantalla);
        EXPECT_FALSE(habilitada) << falla;
        EXPECT_TRUE(barra_vista) << falla;
        EXPECT_GE(leidas, 0) << falla;
        EXPECT_LT(leidas, ModeloPorPartes::TOTAL) << falla;
        EXPECT_TRUE(pantalla.isEnabled()) << falla;
        EXPECT_TRUE(barra.isHidden()) << falla;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (falla < 0) {
            EXPECT_TRUE(mensajes.vistos.empty());
            EXPECT_EQ(modal.clases(), QStringList{"Visor"});
            // The last cell of row 499 is in the page, so all the steps were read before it was
            // finished.
            EXPECT_TRUE(visor_html().contains(QStringLiteral("fila 499-1")));
        } else {
            ASSERT_EQ(mensajes.vistos.size(), 1u);
            EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error No hay memoria")));
            EXPECT_TRUE(modal.abiertas.empty());
        }
    }
}

// A bar's screen waits while any function of a bar on it lives: greyed, its close
// refused; then it is as it was before, greyed or not.
TEST_F(Paginas, LaPantallaDeUnaBarraEsperaHastaQueTerminaLaUltima)
{
    for (const bool antes : {true, false}) {
        QWidget pantalla;
        QProgressBar barra(&pantalla);
        pantalla.setEnabled(antes);
        pantalla.show();
        {
            // The function that moves the bar also holds the screen: the wait lasts as long as the
            // returned object, not as long as a call to it.
            std::function<void(qsizetype)> primera = avance_barra(&barra, 2);
            EXPECT_FALSE(pantalla.isEnabled()) << antes;
            const std::function<void(qsizetype)> segunda = avance_barra(&barra, 2);
            // Assigning an empty function destroys the first holder. The second is still alive, so
            // the screen must go on waiting.
            primera = {};
            EXPECT_FALSE(pantalla.isEnabled()) << antes;
            EXPECT_FALSE(pantalla.close()) << antes;
            // The second function still moves the bar after the first has gone.
            segunda(1);
            EXPECT_EQ(barra.value(), 1);
        }
        // Both holders are gone here. The screen goes back to its earlier state, which in the
        // second round is disabled: simply enabling it at the end would fail.
        EXPECT_EQ(pantalla.isEnabled(), antes);
        EXPECT_TRUE(pantalla.isVisible()) << antes;
        EXPECT_TRUE(pantalla.close()) << antes;
    }
}

// Over a long list the bar moves a few hundred times, not once a row, and ends on the
// last row whatever the step.
TEST_F(Paginas, LaBarraAvanzaAPasosYTerminaEnLaUltimaFila)
{
    // Lists shorter than the number of moves, one just over 400, and a long one that does not
    // divide evenly, so the last row does not fall on a step by itself.
    for (const qsizetype filas : {qsizetype(1), qsizetype(7), qsizetype(401), qsizetype(100'003)}) {
        QWidget pantalla;
        QProgressBar barra(&pantalla);
        int movimientos = 0;
        // Connected before avance_barra, so any change it makes while preparing the bar is counted
        // too. The signal is sent when the value changes, not at each call.
        QObject::connect(&barra, &QProgressBar::valueChanged, [&] { ++movimientos; });
        const std::function<void(qsizetype)> avance = avance_barra(&barra, filas);
        for (qsizetype i = 1; i <= filas; ++i) avance(i);
        EXPECT_EQ(barra.value(), filas) << filas;
        EXPECT_LE(movimientos, 405) << filas;
        // A short list moves at every row: 7 rows need at least 7 moves. For 100003 rows the two
        // limits, 400 and 405, allow steps of about 250 rows.
        EXPECT_GE(movimientos, std::min<qsizetype>(filas, 400)) << filas;
    }
}

} // namespace
