// Owner accounts on data: the payments list's filters, the expense writes and their
// refusals, the history pages of a property, and the month's owner receipts report.
#include "core/informes.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/rutas.h"
#include "owner_accounts/gastos_datos.h"
#include "owner_accounts/hoja_gastos.h"
#include "owner_accounts/paginas_historial.h"
#include "owner_accounts/pagos_propietarios_datos.h"
#include "owner_accounts/todos_r_propietarios.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Shared fixture: two properties are inserted before each test and their ids are kept for the test
// body. The first one carries markup, an apostrophe and an accent, so any output that skips
// escaping shows up in the page tests.
class CuentasDatos : public EntornoPrueba {
protected:
    qint64 casa1 = 0, casa2 = 0;

    void SetUp() override
    {
        // An override replaces the base version, so the environment's own set-up has to be called
        // explicitly, and before the first insert.
        EntornoPrueba::SetUp();
        casa1 = nueva_casa({{"referencia", "R1"},
                            {"direccion_casa", "Calle <b>Mayor</b> 1"},
                            {"nombre", "Ana"},
                            {"apellidos", "O'Brien"},
                            {"telefono", "600"},
                            {"poblacion_casa", "Sóller"}});
        casa2 = nueva_casa("R2", "Calle Luna 2");
    }

    // Inserts one owner receipt and returns its id. The entries of otros win over the defaults by
    // column name: {"total", 1.0} replaces 450.5, while {"plantilla", ...} matches no default and
    // is appended as a further column.
    qint64 pago(qint64 casa, const QString& mes, const QString& anio, bool pagado, const Campos& otros = {})
    {
        // The flag is stored as -1 for paid and 0 for pending, and the year is stored as text.
        Campos c = {{"id_casa", casa}, {"mes", mes}, {"año", anio}, {"pagado", pagado ? -1 : 0}, {"total", 450.5}};
        for (const auto& o : otros) {
            // Replacing the value in place keeps each default column named only once in the
            // insert.
            auto igual = std::find_if(c.begin(), c.end(), [&](const auto& x) { return x.first == o.first; });
            if (igual != c.end()) igual->second = o.second;
            else c.push_back(o);
        }
        return conexion().insertar("recibos_propietarios", c).id;
    }

    // Runs the list query for a filter and collects column 0 of each row in the order delivered,
    // so comparing the result checks the order as well as the selection.
    QVector<qint64> ids(const FiltroPagosPropietarios& f)
    {
        const ConsultaLista q = consulta_pagos_propietarios(f);
        // The SQL text and its values travel separately up to the cursor, which is what lets a
        // year with a quote in it work as a plain value.
        Cursor c = abrir_cursor(q.sql, q.params);
        QVector<qint64> r;
        while (c.siguiente()) r << c.entero(0);
        return r;
    }
};

// Six receipts differ in property, month, year and state, so each combination of filters picks out
// a different subset. The expected lists follow insertion order.
TEST_F(CuentasDatos, LosFiltrosDeLaListaDePagosSeCombinan)
{
    const qint64 a = pago(casa1, "Marzo", "2026", true);
    const qint64 b = pago(casa1, "Marzo", "2026", false);
    const qint64 c = pago(casa2, "Marzo", "2026", false);
    const qint64 d = pago(casa1, "Abril", "2026", true);
    const qint64 e = pago(casa1, "Marzo", "2025", true);
    const qint64 f = pago(casa2, "Marzo", "O'2026", false); // a quote is a value, not SQL

    struct Caso {
        const char* nombre;
        FiltroPagosPropietarios filtro;
        QVector<qint64> esperados;
    } casos[] = {
        {"todos", {}, {a, b, c, d, e, f}},
        {"pagados del mes", {.pagado = true, .mes = "marzo", .anio = "2026"}, {a}},
        {"pendientes del mes", {.pagado = false, .mes = "Marzo", .anio = "2026"}, {b, c}},
        {"Todos con un año y pagados", {.pagado = true, .mes = "Todos", .anio = "2026"}, {a, d}},
        {"pendientes sin mes ni año", {.pagado = false}, {b, c, f}},
        {"inmueble con Todos y año", {.id_casa = casa1, .mes = "Todos", .anio = "2026"}, {a, b, d}},
        {"inmueble, mes y año", {.id_casa = casa2, .mes = "Marzo", .anio = "2026"}, {c}},
        {"inmueble inexistente", {.id_casa = 0}, {}},
        {"año con comilla", {.anio = "O'2026"}, {f}},
        {"mes del día", filtro_mes_de(QDate(2026, 4, 9)), {d}},
    };
    for (const Caso& k : casos) EXPECT_EQ(ids(k.filtro), k.esperados) << k.nombre;
}

// Checks the columns joined to each receipt, first for a property that exists and then for one
// that does not.
TEST_F(CuentasDatos, LaListaDePagosMuestraLaCasaYElEstado)
{
    pago(casa1, "Marzo", "2026", false, {{"plantilla", "Plantilla Predeterminada"}});
    // No property has id 9999. The receipt must still be listed, so a join that drops unmatched
    // rows would break this test.
    const qint64 huerfano = pago(9999, "Marzo", "2026", true);
    const ConsultaLista q = consulta_pagos_propietarios({});
    Cursor c = abrir_cursor(q.sql, q.params);
    ASSERT_TRUE(c.siguiente());
    EXPECT_EQ(c.texto(PagoPropReferencia), "R1");
    EXPECT_EQ(c.texto(PagoPropDireccion), "Calle <b>Mayor</b> 1");
    // Only the first name is listed here; the surname O'Brien stored with the property is not part
    // of this column.
    EXPECT_EQ(c.texto(PagoPropPropietario), "Ana");
    EXPECT_EQ(c.texto(PagoPropTelefono), "600");
    EXPECT_EQ(c.texto(PagoPropEstado), "Pendiente");
    EXPECT_EQ(c.entero(PagoPropIdCasa), casa1);
    // The helper writes no client id, and the list gives that back as blank text, not as 0.
    EXPECT_EQ(c.texto(PagoPropIdCliente), "");
    EXPECT_EQ(c.texto(PagoPropPlantilla), "Plantilla Predeterminada");
    EXPECT_DOUBLE_EQ(c.numero(PagoPropTotal), 450.5);
    ASSERT_TRUE(c.siguiente());
    EXPECT_EQ(c.entero(PagoPropId), huerfano);
    // The four columns taken from the property all fall back to the same placeholder, while the
    // state below still comes from the receipt itself.
    for (int col : {PagoPropReferencia, PagoPropDireccion, PagoPropPropietario, PagoPropTelefono})
        EXPECT_EQ(c.texto(col), "No Encontrado");
    EXPECT_EQ(c.texto(PagoPropEstado), "Pagado");
}

// Covers the validation of the typed date and price, then follows one expense through saving,
// reading, modifying and deleting.
TEST_F(CuentasDatos, UnGastoSeGuardaModificaYBorraYRechazaFechaEImporteMalos)
{
    // An empty mensaje means the input is accepted. Dates are day/month/year and must exist in the
    // calendar, so 31/02 is refused. In prices the dot groups thousands and the comma marks
    // decimals; a negative price is valid, and one above the limit gets its own message.
    struct Caso {
        const char* fecha;
        const char* precio;
        std::optional<QString> mensaje;
    } casos[] = {
        {"14/12/2026", "1.234,56", std::nullopt},
        {"31/02/2026", "10", MENSAJE_FECHA_GASTO},
        {"", "10", MENSAJE_FECHA_GASTO},
        {"mañana", "10", MENSAJE_FECHA_GASTO},
        {"01/03/2026", "", MENSAJE_PRECIO_GASTO},
        {"01/03/2026", "diez", MENSAJE_PRECIO_GASTO},
        {"01/03/2026", "-12,5", std::nullopt},
        {"31/02/2026", "diez", MENSAJE_FECHA_GASTO}, // the date is checked first
        {"01/03/2026", "100000000000000000000",
         "El importe de 'Precio' es demasiado grande: no puede pasar de 999.999.999.999,99. No se ha guardado nada."},
    };
    for (const Caso& k : casos) {
        // A new expense for each case keeps values parsed by an earlier case from leaking into the
        // next.
        Gasto g;
        EXPECT_EQ(leer_fecha_y_precio(k.fecha, k.precio, g), k.mensaje) << k.fecha << " " << k.precio;
    }

    const qint64 cliente = nuevo_cliente("Luis", "Pérez");
    Gasto g{.id_casa = casa1,
            .id_cliente = cliente,
            .titulo = "Fontanero",
            .concepto = "Grifo\nbaño",
            .pagado_propietario = true};
    // The function returns the error message, if there is one, so false here means success and g
    // now holds the date and the price. The third decimal is there to be rounded: 80,456 is read
    // back as 80.46.
    ASSERT_FALSE(leer_fecha_y_precio("05/03/2026", "80,456", g));
    // Saving returns the new row's id; it is stored in g because the reads and the deletion below
    // look the expense up by it.
    g.id = guardar_gasto(g);
    ASSERT_GT(g.id, 0);
    auto leido = leer_gasto(g.id);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->fecha, QDate(2026, 3, 5));
    EXPECT_DOUBLE_EQ(leido->precio, 80.46);
    EXPECT_EQ(leido->concepto, "Grifo\nbaño");
    EXPECT_TRUE(leido->pagado_propietario);
    EXPECT_FALSE(leido->pagado_cliente);

    // A modification changes the typed values, never the property or the client.
    Gasto m = *leido;
    // These two changes must be ignored: the row read back still has casa1 and the original
    // client.
    m.id_casa = casa2;
    m.id_cliente = 0;
    m.titulo = "Electricista";
    m.pagado_propietario = false;
    m.pagado_cliente = true;
    ASSERT_FALSE(leer_fecha_y_precio("06/03/2026", "90", m));
    EXPECT_TRUE(modificar_gasto(m));
    leido = leer_gasto(g.id);
    EXPECT_EQ(leido->titulo, "Electricista");
    EXPECT_EQ(leido->id_casa, casa1);
    EXPECT_EQ(leido->id_cliente, cliente);
    EXPECT_TRUE(leido->pagado_cliente);
    EXPECT_FALSE(leido->pagado_propietario);

    // The return value tells whether a row was affected, so deleting the same id a second time
    // gives false.
    EXPECT_TRUE(borrar_gasto(g.id));
    EXPECT_FALSE(leer_gasto(g.id));
    EXPECT_FALSE(borrar_gasto(g.id));
    EXPECT_FALSE(modificar_gasto(m)); // deleted meanwhile: nothing written
    EXPECT_EQ(filas("gastos_generales"), 0);
}

// The January expense is saved before the May one but must come after it, which shows that the
// order follows the date and not the id.
TEST_F(CuentasDatos, LaListaDeGastosVaDeLaMasRecienteYNombraAlCliente)
{
    const qint64 cliente = nuevo_cliente("Luis", "Pérez");
    Gasto a{.id_casa = casa1, .id_cliente = 0, .fecha = QDate(2026, 1, 1), .titulo = "A", .pagado_propietario = true};
    Gasto b{.id_casa = casa1, .id_cliente = cliente, .fecha = QDate(2026, 5, 1), .titulo = "B"};
    // This expense belongs to the other property. It is the newest of the three, so a missing
    // property condition would put it first.
    Gasto c{.id_casa = casa2, .fecha = QDate(2026, 6, 1), .titulo = "C"};
    a.id = guardar_gasto(a);
    b.id = guardar_gasto(b);
    guardar_gasto(c);
    const ConsultaLista q = consulta_gastos_casa(casa1);
    Cursor k = abrir_cursor(q.sql, q.params);
    ASSERT_TRUE(k.siguiente());
    EXPECT_EQ(k.entero(GastoId), b.id);
    EXPECT_EQ(k.texto(GastoCliente), "Luis Pérez");
    // No payer is set explicitly on this expense and the list names the client; the owner appears
    // only for the row marked as paid by the owner.
    EXPECT_EQ(k.texto(GastoPagado), "Cliente");
    ASSERT_TRUE(k.siguiente());
    EXPECT_EQ(k.entero(GastoId), a.id);
    // Client id 0 matches no client, so the placeholder is shown and the expense stays in the
    // list.
    EXPECT_EQ(k.texto(GastoCliente), "No Encontrado");
    EXPECT_EQ(k.texto(GastoInmueble), "Calle <b>Mayor</b> 1");
    EXPECT_EQ(k.texto(GastoPagado), "Propietario");
    EXPECT_FALSE(k.siguiente());
}

// Prints a single expense whose title and client name contain markup, to check that the sheet
// shows them as text.
TEST_F(CuentasDatos, LaHojaDeGastosEscapaYMuestraCadaPagador)
{
    const qint64 cliente = nuevo_cliente("<i>Luis</i>", "D'Arc");
    Gasto g{.id_casa = casa1,
            .id_cliente = cliente,
            .fecha = QDate(2026, 3, 5),
            .titulo = "Tubo & <llave>",
            .concepto = "línea 1\nlínea 2",
            .precio = 1234.5,
            .pagado_propietario = false,
            .pagado_cliente = false};
    g.id = guardar_gasto(g);
    const QString h = pagina_hoja_gastos(gastos_de(g.id, std::nullopt), "€");
    EXPECT_TRUE(h.contains("Tubo &amp; &lt;llave&gt;"));
    // The apostrophe has several equivalent HTML entities, and any of the three is accepted.
    EXPECT_TRUE(h.contains("&lt;i&gt;Luis&lt;/i&gt; D&#39;Arc") || h.contains("&lt;i&gt;Luis&lt;/i&gt; D&#x27;Arc")
                || h.contains("&lt;i&gt;Luis&lt;/i&gt; D&apos;Arc"));
    EXPECT_FALSE(h.contains("<i>Luis"));
    // The line break must be turned into a tag after the text is escaped; in the opposite order
    // the tag itself would be escaped and printed.
    EXPECT_TRUE(h.contains("línea 1<br>línea 2"));
    // The sheet uses grouped thousands and two decimals, unlike the history pages, which print the
    // same amount as 1234,5.
    EXPECT_TRUE(h.contains("1.234,50 €"));
    EXPECT_TRUE(h.contains("05/03/2026"));
    // Neither payer: the label alone.
    EXPECT_TRUE(h.contains("'>Pagado:</font></td></tr></table>"));
    // With no expenses the page is reduced to two line ends.
    EXPECT_EQ(pagina_hoja_gastos({}, "€"), "\r\n\r\n");
}

// Adds nothing to the fixture; it only groups the history tests under their own suite name.
class HistorialCasa : public CuentasDatos {};

// Fills every kind of history for one property, then builds the pages one by one and looks for the
// escaped texts, the amounts and the counters.
TEST_F(HistorialCasa, LasPaginasMuestranCadaHistoriaEscapada)
{
    // The symbol is a global setting, so it has to be set before the pages are built.
    g_ajustes.simbolo_moneda = "€";
    const qint64 cliente = nuevo_cliente("Eva <script>", "\"Ruiz\"");
    nueva_reserva("historico_alquilados", casa1, cliente, QDate(2025, 1, 1), QDate(2025, 6, 30));
    nueva_reserva("historico_alquilados", casa1, 4242, QDate(2024, 1, 1), QDate(2024, 6, 30)); // client gone
    conexion().insertar("historico_reservas", {{"id_casa", casa1}, {"modo", "Dia"}});          // Null client
    nueva_reserva("alquilados", casa1, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));       // current: not listed
    // The amounts cover the formats checked below: 1234.5 prints as "1234,5 €", 0.0 as "0 €", and
    // a Null deposit leaves only the blank and the symbol.
    pago(casa1, "Marzo", "2026", false,
         {{"importe", 1234.5}, {"pago_adicional", 0.0}, {"comision", 37.5}, {"fianza", QVariant()}});
    conexion().insertar("recibos_clientes", {{"id_casa", casa1},
                                             {"nombre", "Eva <b>"},
                                             {"mes", "Marzo"},
                                             {"año", "2026"},
                                             {"importe", 500.0},
                                             {"cobrado", -1}});
    // A second client receipt, not collected, makes the client counters 2 issued and 1 pending,
    // which tells them apart from the owner's 1 and 1.
    conexion().insertar("recibos_clientes", {{"id_casa", casa1}, {"nombre", "Otro"}, {"cobrado", 0}});
    conexion().insertar("contratos", {{"id_casa", casa1}});
    Gasto g{.id_casa = casa1,
            .fecha = QDate(2026, 2, 3),
            .titulo = "<b>Pintura</b>",
            .concepto = "a & b",
            .precio = 80,
            .pagado_propietario = true};
    guardar_gasto(g);

    const QString propietario = pagina_historial(casa1, PaginaHistorial::Propietario);
    EXPECT_EQ(propietario.count("\r\n"), 3);
    EXPECT_TRUE(propietario.contains("Calle &lt;b&gt;Mayor&lt;/b&gt; 1"));
    EXPECT_TRUE(propietario.contains("Ana O&#39;Brien") || propietario.contains("Ana O&#x27;Brien")
                || propietario.contains("Ana O&apos;Brien"));
    EXPECT_TRUE(propietario.contains("Recibos Emitidos al Propietario"));
    EXPECT_TRUE(propietario.contains(">1234,5 €<"));
    EXPECT_TRUE(propietario.contains(">37,5 €<"));
    EXPECT_TRUE(propietario.contains(">0 €<"));
    EXPECT_TRUE(propietario.contains("> €<")); // Null amount: the blank and the symbol

    const QString cliente_pag = pagina_historial(casa1, PaginaHistorial::Cliente);
    EXPECT_TRUE(cliente_pag.contains("Eva &lt;b&gt;"));
    EXPECT_FALSE(cliente_pag.contains("Eva <b>"));

    const QString alquileres = pagina_historial(casa1, PaginaHistorial::Alquileres);
    EXPECT_TRUE(alquileres.contains("Eva &lt;script&gt; &quot;Ruiz&quot;")
                || alquileres.contains("Eva &lt;script&gt; &#34;Ruiz&#34;"));
    EXPECT_TRUE(alquileres.contains("No Encontrado"));
    EXPECT_TRUE(alquileres.contains("01/01/2025"));
    EXPECT_FALSE(alquileres.contains("01/01/2026")); // the current rental is not history
    // Counts the opening markup of the table rows: two past rentals, including the one whose
    // client no longer exists, and no row for the current one.
    EXPECT_EQ(alquileres.count("<tr><td align='center'><font face='Segoe UI' size='2'>"), 2);

    const QString reservas = pagina_historial(casa1, PaginaHistorial::Reservas);
    EXPECT_TRUE(reservas.contains("No Encontrado")); // a Null client does not end the page
    EXPECT_TRUE(reservas.contains("Historico de Reservas, Vivienda: Calle &lt;b&gt;Mayor&lt;/b&gt; 1"));

    const QString gastos = pagina_historial(casa1, PaginaHistorial::Gastos);
    EXPECT_TRUE(gastos.contains("&lt;b&gt;Pintura&lt;/b&gt;"));
    EXPECT_TRUE(gastos.contains("a &amp; b"));
    EXPECT_TRUE(gastos.contains(">Propietario<"));
    EXPECT_TRUE(gastos.contains(">80 €<"));

    const QString varios = pagina_historial(casa1, PaginaHistorial::Varios);
    EXPECT_TRUE(varios.contains("Resumen Recibos Propietarios"));
    EXPECT_EQ(varios.count("Recibos Emitidos: 1"), 1);
    EXPECT_TRUE(varios.contains("Recibos Emitidos: 2"));
    // The text appears twice because the owner block and the client block each have one pending
    // receipt.
    EXPECT_EQ(varios.count("Recibos Pendientes de Cobro: 1"), 2);
    EXPECT_TRUE(varios.contains("Contratos Generados: 1"));
    // No inventory was inserted for the property, so the page prints the notice in red.
    EXPECT_TRUE(varios.contains("color='red'>No Existe un inventario sobre esta vivienda."));
}

// The user's currency symbol is markup-free in every amount cell of both receipt pages.
TEST_F(HistorialCasa, ElSimboloDeMonedaSeEscapaEnCadaImporte)
{
    g_ajustes.simbolo_moneda = "<b>&";
    pago(casa1, "Marzo", "2026", false, {{"importe", 10.0}});
    conexion().insertar("recibos_clientes", {{"id_casa", casa1}, {"nombre", "Eva"}, {"importe", 20.0}});
    for (PaginaHistorial p : {PaginaHistorial::Propietario, PaginaHistorial::Cliente}) {
        const QString h = pagina_historial(casa1, p);
        EXPECT_FALSE(h.contains("<b>&")) << int(p);
        // Each page has seven amount cells per receipt. The symbol is printed even where the
        // amount is Null, so all seven count although few amounts were filled in.
        EXPECT_EQ(h.count(" &lt;b&gt;&amp;<"), 7) << int(p);
    }
}

// The blank page is written when missing or changed, and left alone otherwise: every
// opening of the screen would write, sync and rename it.
TEST_F(HistorialCasa, LaPaginaEnBlancoSeEscribeSoloCuandoFaltaOCambia)
{
    const QString pagina = ruta("plantillas/plantilla.html");
    // Returns the file's inode number, or -1 if it cannot be read. Replacing a file by renaming a
    // new one over it changes the inode, so an equal number shows that the page was not replaced.
    const auto nodo = [&] {
        struct stat d {};
        return ::stat(QFile::encodeName(pagina).constData(), &d) == 0 ? qint64(d.st_ino) : qint64(-1);
    };
    preparar_carpeta_plantillas();
    const qint64 primero = nodo();
    ASSERT_GE(primero, 0);
    int sincronias = 0;
    // Kept so that the hook can be put back at the end of the test.
    const auto sincronizar_antes = g_sincronizar_fichero;
    // The replacement function captures nothing, so it reaches the local counter through this
    // static pointer.
    static int* cuenta = nullptr;
    cuenta = &sincronias;
    // Counts each call and still performs the real sync, so the writing code behaves as usual.
    g_sincronizar_fichero = [](int fd) {
        ++*cuenta;
        return ::fsync(fd);
    };
    preparar_carpeta_plantillas();
    EXPECT_EQ(nodo(), primero);
    EXPECT_EQ(sincronias, 0);
    // Each content differs from the expected single line end, one of them only by a repeated line
    // end, so the comparison has to cover the whole file and not just its beginning.
    for (const QByteArray& otro : {QByteArray("<html>otra</html>"), QByteArray("\r\n\r\n"), QByteArray()}) {
        escribir_fichero("plantillas/plantilla.html", otro);
        preparar_carpeta_plantillas();
        EXPECT_EQ(leer_fichero("plantillas/plantilla.html"), QByteArray("\r\n")) << otro.toStdString();
    }
    QFile::remove(pagina);
    preparar_carpeta_plantillas();
    EXPECT_EQ(leer_fichero("plantillas/plantilla.html"), QByteArray("\r\n"));
    // Three altered contents and one deleted file make four rewrites with one sync each. The
    // direct writes made by the test itself are not counted.
    EXPECT_EQ(sincronias, 4);
    // The counter is a local variable, so leaving the hook installed would make later syncs write
    // through a dangling pointer. The checks since the swap are all EXPECT, which do not leave the
    // test early, so this line is reached.
    g_sincronizar_fichero = sincronizar_antes;
}

// Uses the property without any rows to check the smallest form of each page, and where the page
// files are written.
TEST_F(HistorialCasa, UnaCasaSinFilasMuestraSoloElPropietarioYLosFicherosVanAPlantillas)
{
    // The Word templates' folder, spelt otherwise, is the pages' folder.
    ASSERT_TRUE(QDir().mkpath(ruta("Plantillas")));
    // Must return the folder already there with its own capital letter; creating a second one in
    // lower case would split the files on a case-sensitive system.
    const QString carpeta = preparar_carpeta_plantillas();
    EXPECT_EQ(QFileInfo(carpeta).fileName(), "Plantillas");
    EXPECT_TRUE(QFile::exists(ruta("Plantillas/plantilla.html")));
    for (PaginaHistorial p : paginas_historial) {
        const QString r = escribir_pagina_historial(casa2, p);
        // The file name is the property id followed by the page's suffix, so pages of different
        // properties do not overwrite each other.
        EXPECT_EQ(r, ruta("Plantillas/" + QString::number(casa2) + sufijo_pagina(p)));
        const QString texto = QString::fromUtf8(leer_fichero("Plantillas/" + QFileInfo(r).fileName()));
        EXPECT_TRUE(texto.contains("Datos del Propietario")) << sufijo_pagina(p).toStdString();
        // The summary page is left out because it prints its counters even when they are zero;
        // those are checked after the loop.
        if (p != PaginaHistorial::Varios) {
            EXPECT_FALSE(texto.contains("<b>Recibos Emitidos")) << sufijo_pagina(p).toStdString();
            EXPECT_TRUE(texto.endsWith("\r\n\r\n\r\n")) << sufijo_pagina(p).toStdString();
        }
    }
    const QString varios = pagina_historial(casa2, PaginaHistorial::Varios);
    EXPECT_EQ(varios.count("Recibos Emitidos: 0"), 2);
    // A property row that is gone: no owner block.
    EXPECT_FALSE(pagina_historial(777, PaginaHistorial::Propietario).contains("Datos del Propietario"));
}

// Lays out the month's report in memory and checks its pages, the printed texts and the position
// of its controls.
TEST_F(CuentasDatos, ElInformeDelMesImprimeSusSieteFilasEnSuSitio)
{
    conexion().insertar("configuracion_general", {{"nombre", "Agencia Sol"}, {"simbolo", ""}});
    // The expected company name comes from the first configuration row and the expected currency
    // symbol from this one.
    conexion().insertar("configuracion_general", {{"nombre", "Otra"}, {"simbolo", "$"}});
    // The total includes the 20 of otros_pagos although the report has no row for it: 1000 + 30.25
    // + 12 - 5 + 20 + 100 = 1157.25. The printed rows therefore do not add up to the printed
    // total.
    const Campos importes = {{"importe", 1000.0},
                             {"pago_adicional", 30.25},
                             {"pago_adicional1", 12.0},
                             {"pago_adicional2", -5.0},
                             {"otros_pagos", 20.0},
                             {"text_otros1", "Jardín"},
                             {"comision", 0.0},
                             {"fianza", 100.0},
                             {"total", 1157.25},
                             {"pagado_banco", -1},
                             {"banco", "Banco X"},
                             {"numero_cuenta", "ES12"},
                             {"direccion_casa", "Calle Mayor 1"}};
    pago(casa1, "Marzo", "2026", true, importes);
    pago(casa2, "Marzo", "2026", false,
         {{"importe", 500.0}, {"otros_pagos", 0.0}, {"total", 500.0}, {"direccion_casa", "Calle Luna 2"}});
    // Same month of another year: it must be left out, so the report has two pages, one per
    // receipt, and not three.
    pago(casa2, "Marzo", "2025", false, {{"total", 1.0}});

    const Informe inf = Todos_R_Propietarios("Marzo", "2026");
    const Maquetacion m = inf.maquetar();
    ASSERT_EQ(m.paginas, 2);
    EXPECT_EQ(inf.titulo, "Todos los Recibos a Propietarios");

    // Returns the text of the first piece of a control on the given page.
    auto texto = [&](const char* control, int pagina) {
        for (const Pieza* p : m.buscar(control))
            if (p->pagina == pagina) return p->texto();
        return QString(); // a Null field prints nothing
    };
    for (int pagina : {1, 2}) EXPECT_EQ(texto("Nombre_Empresa", pagina), "Agencia Sol");
    // The bank flag decides the payment text: the first receipt has -1, and the second does not
    // set it and prints as cash.
    EXPECT_EQ(texto("Texto1", 1), "Ingreso o Transferencia Bancaria");
    EXPECT_EQ(texto("Texto1", 2), "Metalico");
    EXPECT_EQ(texto("Texto11", 1), "Banco X");
    EXPECT_EQ(texto("Simbolo1", 1), "$");
    EXPECT_EQ(texto("Texto7", 1), "-5,00");
    EXPECT_EQ(texto("Texto8", 1), "1.157,25"); // the total as stored
    EXPECT_EQ(texto("comision", 2), "");       // Null prints empty
    // The second other payment has no row: seven amount rows, each at its place.
    EXPECT_EQ(m.textos(1).count("Otros Pagos:"), 1);
    EXPECT_FALSE(m.textos(1).contains("Jardín"));
    EXPECT_FALSE(m.textos(1).contains("20,00"));
    // Takes the offset of the printed page from one control whose design position is (780, 1485).
    // If it were laid out at (1780, 2485), the origin would be (1000, 1000), and Etiqueta5 would
    // be expected at (6625, 5380).
    const QPointF origen = m.buscar("Etiqueta1").front()->caja.topLeft() - QPointF(780, 1485);
    struct Sitio {
        const char* control;
        int izquierda, arriba;
    };
    // Left and top positions relative to that origin. The seven amount rows start at 4380, 4665,
    // 4965, 5265, 5550, 5865 and 6210.
    const Sitio sitios[] = {
        {"Etiqueta5", 5625, 4380},  {"Texto3", 7560, 4380},       {"Simbolo1", 8805, 4380},   {"Etiqueta9", 5625, 4665},
        {"Texto6", 7560, 4965},     {"Texto7", 7560, 5265},       {"honorarios", 5625, 5550}, {"comision", 7560, 5550},
        {"Simbolo5", 8805, 5550},   {"texto_fianza", 5625, 5865}, {"fianza", 7560, 5865},     {"Simbolo6", 8805, 5865},
        {"Etiqueta12", 5625, 6210}, {"Texto8", 7560, 6210},       {"Simbolo7", 8805, 6210},   {"Etiqueta6", 135, 5220},
    };
    for (const Sitio& s : sitios) {
        const auto piezas = m.buscar(s.control); // a Null amount prints no piece
        // Stops the test here if the control is missing, because taking the front of an empty list
        // is undefined.
        ASSERT_FALSE(piezas.empty()) << s.control;
        EXPECT_EQ(piezas.front()->caja.topLeft() - origen, QPointF(s.izquierda, s.arriba)) << s.control;
    }
}

// Needs no database fixture: the function is only given paths, and the temporary folder is deleted
// when d goes out of scope.
TEST(BuscarCarpeta, EncuentraLaCarpetaSinMirarMayusculas)
{
    QTemporaryDir d;
    ASSERT_TRUE(QDir(d.path()).mkdir("PlantiLLas"));
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(buscar_carpeta(d.filePath("plantillas")), d.filePath("PlantiLLas"));
    EXPECT_EQ(buscar_carpeta(d.filePath("otra")), "");
    // A missing parent folder gives the same blank result as a missing folder, with no separate
    // error.
    EXPECT_EQ(buscar_carpeta(d.filePath("no/existe")), "");
    EXPECT_EQ(buscar_carpeta(""), "");
}

} // namespace
