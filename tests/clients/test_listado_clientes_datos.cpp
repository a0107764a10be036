// The client list's rows and search, the client sheet page and the property
// finder's searches, on a fresh database.
#include "bookings/reservas_servicios.h"
#include "clients/buscador_datos.h"
#include "clients/clientes_datos.h"
#include "clients/listado_clientes_datos.h"
#include "data/ajustes_programa.h"
#include "data/formatos.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QDate>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Checks the queries and page texts behind the client list, the client sheet and the property
// finder, without opening a window. The fixture tests start from what EntornoPrueba sets up,
// insert clients, properties and rentals, then call the data functions and read the returned
// cursors to the end. Small helpers reduce a cursor to a list of names or ids, so a comparison
// covers the order of the rows as well as their content. Columns are read by position, which ties
// the tests to the column order of the queries.
QStringList nombres(Cursor c, int columna = 2)
{
    QStringList r;
    while (c.siguiente()) r << c.texto(columna);
    return r;
}

// Four clients whose values overlap on purpose: "Gar" begins both the first name García and the
// surname Garrido, so a search in the wrong column finds the wrong person. They are inserted out
// of alphabetical order, which lets the tests see the sorting.
class ListadoClientes : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        nuevo_cliente("Zoe", "Abad", {{"telefono", "612000111"}, {"poblacion", "Jaén"}});
        // The DNI holds both wildcards of a LIKE pattern. If a typed _ were taken as one, Ana's
        // 12345 would match as well and the search cases below would fail.
        nuevo_cliente("Álvaro", "Gil", {{"telefono", "955123456"}, {"dni", "1_2%3"}});
        nuevo_cliente("García", "O'Neill", {{"provincia", "Málaga"}, {"desactivado", -1}});
        nuevo_cliente("Ana", "Garrido", {{"dni", "12345"}, {"poblacion", "Ubeda"}});
    }
};

TEST_F(ListadoClientes, FiltrosPorNombreYApellidos)
{
    // The rows come sorted by first name with Á filed under A. A plain byte order would put Álvaro
    // after Zoe.
    EXPECT_EQ(nombres(abrir_listado_clientes(FiltroClientes::Activos)), (QStringList{"Álvaro", "Ana", "Zoe"}));
    EXPECT_EQ(nombres(abrir_listado_clientes(FiltroClientes::Todos)), (QStringList{"Álvaro", "Ana", "García", "Zoe"}));
    EXPECT_EQ(nombres(abrir_listado_clientes(FiltroClientes::Inactivos)), QStringList{"García"});
}

// One search: the column's caption, the text typed and the first names expected, in row order. The
// texts are UTF-8 bytes, so they go through QString::fromUtf8 before use.
struct CasoBusqueda {
    const char* columna;
    const char* texto;
    QStringList esperados;
};

TEST_F(ListadoClientes, BusquedaPorColumnaConValoresLigados)
{
    // The _ sits in the middle of 1_2%3 and is still found, so the text may match inside the value
    // and not just at its start. The quoted text with "or 1=1" must find nobody: it is compared as
    // a value and does not become part of the query.
    const CasoBusqueda casos[] = {
        {"Nombre", "Gar", {"García"}},                              // inactive clients too
        {"Apellidos", "gar", {"Ana"}},                              // case blind
        {"Apellidos", "o'n", {"García"}},                           // a quote is a letter
        {"Telefono", "612", {"Zoe"}},     {"DNI", "_", {"Álvaro"}}, // _ and % literally
        {"DNI", "%", {"Álvaro"}},         {"DNI", "' or 1=1 --", {}},
        {"Poblacion", "jaén", {"Zoe"}},   {"Provincia", "MÁLAGA", {"García"}},
    };
    for (const CasoBusqueda& c : casos) {
        const auto columna = columna_busqueda(QString::fromUtf8(c.columna));
        // The caption has to resolve to a column before it is dereferenced below. ASSERT leaves
        // the whole test here, so the remaining cases do not run after a failure.
        ASSERT_TRUE(columna) << c.columna;
        EXPECT_EQ(nombres(abrir_busqueda_listado(*columna, QString::fromUtf8(c.texto))), c.esperados)
            << c.columna << " " << c.texto;
    }
}

// The list's search and the client finder compare what the user typed with the value as
// the list shows it: a stored separator is the blank between its words, in any case.
TEST_F(ListadoClientes, LaBusquedaEncuentraElValorComoLoMuestraLaLista)
{
    // The first name holds a tab and the surname a Unicode line separator. The second client has
    // the same letters with nothing between them: a search that simply dropped separators would
    // return both.
    const qint64 eva = nuevo_cliente("R\t20", "Eva\u2028Luna", {{"desactivado", 0}});
    nuevo_cliente("R20", "EvaLuna", {{"desactivado", 0}});
    const QString id = QString::number(eva);
    // Ids are compared instead of names, because the stored names hold the raw separators and
    // would be awkward to read in a failure.
    const auto ids = [](Cursor c) {
        QStringList r;
        while (c.siguiente()) r << QString::number(c.entero(0));
        return r;
    };
    EXPECT_EQ(ids(abrir_busqueda_listado(ColumnaBusqueda::Apellidos, "Eva Luna")), QStringList{id});
    EXPECT_EQ(ids(abrir_busqueda_listado(ColumnaBusqueda::Nombre, "r 20")), QStringList{id});
    // The client finder takes a set of criteria; the ones not named here keep their defaults, so a
    // single field decides the result.
    EXPECT_EQ(ids(abrir_busqueda_clientes({.nombre = "R 20"})), QStringList{id});
    EXPECT_EQ(ids(abrir_busqueda_clientes({.apellidos = "eva luna"})), QStringList{id});
}

// The caption typed or chosen is looked up in a fixed list, since a column name cannot be bound to
// a query as a value can. "notas" is a real client column, yet it is refused because the list does
// not offer it.
TEST(ColumnasBusqueda, SoloLasDelCombo)
{
    EXPECT_EQ(captions_busqueda(), (QStringList{"Nombre", "Apellidos", "DNI", "Telefono", "Poblacion", "Provincia"}));
    EXPECT_FALSE(columna_busqueda("notas"));
    EXPECT_FALSE(columna_busqueda("nombre like '%' or 1=1 --"));
    // The caption is "Telefono", so the lookup ignores case.
    EXPECT_TRUE(columna_busqueda("telefono"));
}

TEST_F(ListadoClientes, AlquilerDelCliente)
{
    const qint64 cliente = nuevo_cliente("Luis", "Mora");
    // Without a rental the result is empty. Asking before the insert shows that the later answer
    // comes from the new row.
    EXPECT_FALSE(alquiler_de_cliente(cliente));
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    const qint64 alquiler = nueva_reserva("alquilados", casa, cliente, {2026, 1, 1}, {2026, 12, 31});
    const auto a = alquiler_de_cliente(cliente);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, alquiler);
    EXPECT_EQ(a->id_casa, casa);
}

// --- the client sheet -----------------------------------------------------------

class FichaImpresa : public EntornoPrueba {};

// Builds one client whose fields each need a different treatment on the page, then looks for the
// exact HTML fragments. A change to the page's markup, even in its attributes, has to be matched
// here.
TEST_F(FichaImpresa, ValoresEscapadosYSaltosDeLinea)
{
    g_ajustes.simbolo_moneda = "€";
    // The notes mix both kinds of line end: \r\n must give one <br> and \n\n two. The birth date
    // is stored as text and is printed as typed, 3/4/1980, while the real date in fecha_desde
    // becomes 01/07/2026.
    const qint64 id = nuevo_cliente("Ana <b>", "O'Brien & Hijos",
                                    {{"notas", "uno\r\ndos\n\n<script>tres"},
                                     {"sueldo", "1500"},
                                     {"precio", "900,5"},
                                     {"aire", 1},
                                     {"fecha_desde", QDate(2026, 7, 1)},
                                     {"fecha_nac", "3/4/1980"}});
    const QString h = pagina_ficha_cliente(id);
    EXPECT_TRUE(h.contains("Ana &lt;b&gt;"));
    // HTML has several spellings for an escaped apostrophe and any of these three passes; the
    // ampersand must be &amp; in all of them.
    EXPECT_TRUE(h.contains("O&#39;Brien &amp; Hijos") || h.contains("O&#x27;Brien &amp; Hijos")
                || h.contains("O&apos;Brien &amp; Hijos"));
    EXPECT_FALSE(h.contains("<script>"));
    // The text has to be escaped before its line ends become <br>; the other way round the breaks
    // themselves would be printed as text.
    EXPECT_TRUE(h.contains("<b>Observaciones</b>:&nbsp;uno<br>dos<br><br>&lt;script&gt;tres</font>"));
    // A Null reason keeps its caption.
    EXPECT_TRUE(h.contains("<td colspan='4' width='100%'><p align='left'><font face='Segoe UI' size='2'>"
                           "Motivo:&nbsp;</font></td>"));
    EXPECT_TRUE(h.contains("Suelo:</font></td><td width='25%'><font face='Segoe UI' size='2'>1.500,00</font>"));
    // With the air conditioning as the sole extra, the cell still begins with " - ". The next test
    // shows the same piece after "Terraza", where the dash separates the two.
    EXPECT_TRUE(h.contains("Extras:</font></td><td width='25%'><font face='Segoe UI' size='2'> - Aire Acondicionado<"));
    // The amount typed as "900,5" is read with a decimal comma and filled up to two decimals.
    EXPECT_TRUE(h.contains("900,50 €"));
    EXPECT_TRUE(h.contains(">01/07/2026<"));
    EXPECT_TRUE(h.contains(">3/4/1980<"));
    EXPECT_TRUE(h.endsWith("</table><br><br>"));
    EXPECT_EQ(h.count("id='AutoNumber5'"), 2);
}

// The extras appear in the page's own order, terrace, air conditioning, garage. The second client
// is given the garage before the air conditioning to show that the order of the values plays no
// part.
TEST_F(FichaImpresa, ExtrasYPrecioVacio)
{
    g_ajustes.simbolo_moneda = "€";
    const qint64 a = nuevo_cliente("A", "B", {{"terraza", 1}, {"garaje", 1}});
    const qint64 b = nuevo_cliente("C", "D", {{"terraza", 1}, {"garaje", 1}, {"aire", 1}});
    const QString celda = "Extras:</font></td><td width='25%'><font face='Segoe UI' size='2'>";
    EXPECT_TRUE(pagina_ficha_cliente(a).contains(celda + "Terraza - Garaje</font>"));
    EXPECT_TRUE(pagina_ficha_cliente(b).contains(celda + "Terraza - Aire Acondicionado - Garaje</font>"));
    // No price was stored for this client: the amount is left out, but the blank and the currency
    // symbol stay.
    EXPECT_TRUE(pagina_ficha_cliente(a).contains("<font face='Segoe UI' size='2'> €</font>"));
}

// No client has the id 999 in this database. The page still comes back with its header, but
// without the client's block and without the two line breaks that close a full sheet.
TEST_F(FichaImpresa, SinClienteSoloLaCabecera)
{
    const QString alt = QStringLiteral("Acceda a Opciones - Configuración General. para insertar su logotipo");
    // Without the logo file its alternative text shows, not a broken picture.
    QString h = pagina_ficha_cliente(999);
    EXPECT_FALSE(h.contains("<img"));
    EXPECT_TRUE(h.contains(alt));
    EXPECT_FALSE(h.contains("Datos del Cliente"));
    EXPECT_TRUE(h.endsWith("</table>"));
    // The file is created between two calls, so the second one shows that the logo is looked for
    // again when a page is built.
    escribir_fichero(QStringLiteral("logotipo.jpg"), QByteArray("jpg"));
    h = pagina_ficha_cliente(999);
    EXPECT_TRUE(h.contains("logotipo.jpg' width='250' height='110'>"));
    EXPECT_TRUE(h.contains("<img alt='" + alt));
}

// --- the property finder -----------------------------------------------------------

class Buscador : public EntornoPrueba {
protected:
    // The two properties differ in every criterion tested, with terrace and garage swapped between
    // them, so a result tells which one matched. Their commissions give round tenant prices: 850
    // plus 10% is 935, and 1200 plus 2.875% is 1234.5.
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        g_ajustes.simbolo_moneda = "€";
        piso = nueva_casa({{"referencia", "P1"},
                           {"direccion_casa", "Calle Sol 1"},
                           {"tipo", "Piso"},
                           {"poblacion_casa", "Jaén"},
                           {"modo", "Temporada"},
                           {"habitaciones", 3},
                           {"baños", 1},
                           {"m2", 80},
                           {"precio", 850.0},
                           {"comision", 10.0},
                           {"terraza", "Si"},
                           {"garaje", "No"},
                           {"aire_acondicionado", "Opcion"}});
        chalet = nueva_casa({{"referencia", "C1"},
                             {"direccion_casa", "Camino 2"},
                             {"tipo", "Chalet"},
                             {"poblacion_casa", "Úbeda"},
                             {"modo", "Todo el Año"},
                             {"habitaciones", 4},
                             {"baños", 2},
                             {"m2", 200},
                             {"precio", 1200.0},
                             {"comision", 2.875},
                             {"terraza", "No"},
                             {"garaje", "Si"},
                             {"aire_acondicionado", "No"}});
        // The one property with the state "Baja". It has to stay out of the results, with or
        // without criteria.
        inactiva = nueva_casa({{"referencia", "X"}, {"direccion_casa", "Vieja 3"}, {"estado", "Baja"}});
    }
    static QList<qint64> ids(Cursor c)
    {
        QList<qint64> r;
        while (c.siguiente()) r << c.entero(0);
        return r;
    }
    // GoogleTest builds a new fixture object for each test, so these ids are filled again by SetUp
    // every time.
    qint64 piso = 0, chalet = 0, inactiva = 0;
};

TEST_F(Buscador, Criterios)
{
    struct Caso {
        CriteriosBuscador k;
        QList<qint64> esperados;
    };
    // Applies one change to default criteria, so a case names just the field it is about.
    auto k = [](auto cambiar) {
        CriteriosBuscador c;
        cambiar(c);
        return c;
    };
    // The price case tells the two amounts apart: the tenant of piso pays 935, which is over 900,
    // so the match shows that the owner's 850 is compared. Type and town match in any case,
    // accented letters included.
    const Caso casos[] = {
        {{}, {piso, chalet}},
        {k([](auto& c) { c.habitaciones = "3"; }), {piso}}, // equality, not a minimum
        {k([](auto& c) { c.m2 = "80"; }), {piso, chalet}},  // at least, 80 included
        {k([](auto& c) { c.m2 = "81"; }), {chalet}},
        {k([](auto& c) { c.precio = 900; }), {piso}}, // owner's amount 850 <= 900
        {k([](auto& c) { c.terraza = true; }), {piso}},
        {k([](auto& c) { c.garaje = true; }), {chalet}},
        {k([](auto& c) { c.aire = true; }), {piso}}, // "Opcion" counts
        {k([](auto& c) {
             c.tipo = "piso";
             c.poblacion = "JAÉN";
         }),
         {piso}},
        {k([](auto& c) { c.modo = "Todo el Año"; }), {chalet}},
        {k([](auto& c) { c.tipo = "x' or '1'='1"; }), {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(ids(abrir_busqueda_casas(c.k)), c.esperados);
}

// The check returns a message for a box that does not hold a number and nothing when all are fine.
// The boxes are spoiled one at a time, so the result can be put down to one field.
TEST_F(Buscador, CajasNumericasRechazanTexto)
{
    CriteriosBuscador k;
    k.m2 = "0 or 1=1";
    const auto mal = criterio_no_numerico(k);
    ASSERT_TRUE(mal);
    EXPECT_TRUE(mal->contains("M²"));
    k.m2 = "80";
    k.banos = "dos";
    EXPECT_TRUE(criterio_no_numerico(k));
    // Blanks around a number are accepted.
    k.banos = " 2 ";
    EXPECT_FALSE(criterio_no_numerico(k));
}

// For typed dates both end days count: a rental blocks the property as soon as it shares one day
// with 10 to 20 August. One ending on the 10th blocks, one ending on the 9th does not.
TEST_F(Buscador, FechasTecleadasSoloAlquileresYAmbosExtremos)
{
    const qint64 cliente = nuevo_cliente("A", "B");
    const QDate d(2026, 8, 10), h(2026, 8, 20);
    // A reservation over the whole period does not count.
    nueva_reserva("reservas", chalet, cliente, {2026, 8, 1}, {2026, 8, 30});
    struct Caso {
        QDate desde, hasta;
        bool bloquea;
    };
    const Caso casos[] = {
        {{2026, 8, 1}, {2026, 8, 10}, true},  // ends on the first day
        {{2026, 8, 20}, {2026, 8, 25}, true}, // starts on the last day
        {{2026, 8, 1}, {2026, 8, 9}, false},  {{2026, 8, 21}, {2026, 8, 30}, false},
        {{2026, 8, 12}, {2026, 8, 14}, true}, // inside
        {{2026, 8, 1}, {2026, 8, 31}, true},  // over
    };
    for (const Caso& c : casos) {
        // Clears the previous case's rental, which could otherwise block piso. The reservation on
        // chalet is in another table and stays for all cases.
        ejecutar_sql("delete from alquilados");
        nueva_reserva("alquilados", piso, cliente, c.desde, c.hasta);
        const QList<qint64> r = ids(abrir_busqueda_casas({}, d, h));
        EXPECT_EQ(r.contains(piso), !c.bloquea) << c.desde.toString().toStdString();
        EXPECT_TRUE(r.contains(chalet));
    }
    // Dates in the wrong order (20 to 10): only a rental from the 20th or before to
    // the 10th or after blocks.
    ejecutar_sql("delete from alquilados");
    // Three rentals against the reversed dates: 21 to 25 lies after both days, 1 to 9 before both,
    // and 5 to 25 covers them. The last one alone takes piso out of the list.
    nueva_reserva("alquilados", piso, cliente, {2026, 8, 21}, {2026, 8, 25});
    EXPECT_TRUE(ids(abrir_busqueda_casas({}, h, d)).contains(piso));
    ejecutar_sql("delete from alquilados");
    nueva_reserva("alquilados", piso, cliente, {2026, 8, 1}, {2026, 8, 9});
    EXPECT_TRUE(ids(abrir_busqueda_casas({}, h, d)).contains(piso));
    ejecutar_sql("delete from alquilados");
    nueva_reserva("alquilados", piso, cliente, {2026, 8, 5}, {2026, 8, 25});
    EXPECT_FALSE(ids(abrir_busqueda_casas({}, h, d)).contains(piso));
}

// The calendar counts nights, so a departure and an arrival may share a day, and reservations
// block as well as rentals. A stay blocks when it starts before our departure and ends after our
// arrival: 19 to 25 takes the night of the 19th, 20 to 25 takes none.
TEST_F(Buscador, CalendarioConLaReglaDeLasReservas)
{
    const qint64 cliente = nuevo_cliente("A", "B");
    const QDate llegada(2026, 8, 10), salida(2026, 8, 20);
    struct Caso {
        const char* tabla;
        QDate desde, hasta;
        bool bloquea;
    };
    const Caso casos[] = {
        {"alquilados", {2026, 8, 1}, {2026, 8, 10}, false}, // leaves on our arrival day
        {"reservas", {2026, 8, 1}, {2026, 8, 10}, false},
        {"reservas", {2026, 8, 20}, {2026, 8, 25}, false}, // arrives on our departure day
        {"reservas", {2026, 8, 19}, {2026, 8, 25}, true},  // our last night
        {"alquilados", {2026, 8, 1}, {2026, 8, 11}, true}, // our first night
        {"reservas", {2026, 8, 12}, {2026, 8, 13}, true},
    };
    for (const Caso& c : casos) {
        // Both tables are emptied because a case may have written to either.
        ejecutar_sql("delete from alquilados");
        ejecutar_sql("delete from reservas");
        nueva_reserva(QString::fromUtf8(c.tabla), piso, cliente, c.desde, c.hasta);
        const QList<qint64> r = ids(abrir_casas_libres(llegada, salida));
        EXPECT_EQ(r.contains(piso), !c.bloquea) << c.tabla << " " << c.desde.toString().toStdString();
        EXPECT_TRUE(r.contains(chalet));
        EXPECT_FALSE(r.contains(inactiva));
    }
    // No night between the two days: nothing to offer.
    EXPECT_TRUE(ids(abrir_casas_libres(llegada, llegada)).isEmpty());
}

// Columns 8 and 9 of the finder's rows give the owner's price and the commission, and piso comes
// first. The flag picks the form of the amount: false gives a plain number such as 1234,5, true
// gives 1.234,50 with two decimals and a thousands point.
TEST_F(Buscador, PrecioDelInquilino)
{
    Cursor c = abrir_busqueda_casas({});
    ASSERT_TRUE(c.siguiente());
    EXPECT_EQ(texto_precio_buscador(precio_de_fila(c.valor(8), c.valor(9)), false), "935 €");
    EXPECT_EQ(texto_precio_buscador(precio_de_fila(c.valor(8), c.valor(9)), true), "935,00 €");
    ASSERT_TRUE(c.siguiente());
    EXPECT_EQ(texto_precio_buscador(precio_de_fila(c.valor(8), c.valor(9)), false), "1234,5 €");
    EXPECT_EQ(texto_precio_buscador(precio_de_fila(c.valor(8), c.valor(9)), true), "1.234,50 €");
    // Without a price the text is empty, with no currency symbol left over.
    EXPECT_EQ(texto_precio_buscador(std::nullopt, true), "");
}

// The rental gives the state and its end date, while the count takes the rows of "reservas" alone:
// two here, not three. A property with neither has an invalid date and a count of zero.
TEST_F(Buscador, EstadoDeLaCasa)
{
    const qint64 cliente = nuevo_cliente("A", "B");
    nueva_reserva("alquilados", piso, cliente, {2026, 1, 1}, {2026, 12, 1});
    nueva_reserva("reservas", piso, cliente, {2027, 1, 1}, {2027, 2, 1});
    nueva_reserva("reservas", piso, cliente, {2027, 3, 1}, {2027, 4, 1});
    const EstadoAlquiler e = estado_alquiler_casa(piso);
    EXPECT_TRUE(e.alquilada);
    EXPECT_EQ(e.hasta, QDate(2026, 12, 1));
    EXPECT_EQ(e.reservas, 2);
    const EstadoAlquiler libre = estado_alquiler_casa(chalet);
    EXPECT_FALSE(libre.alquilada);
    EXPECT_FALSE(libre.hasta.isValid());
    EXPECT_EQ(libre.reservas, 0);
}

} // namespace
