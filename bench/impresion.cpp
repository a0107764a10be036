// Printing a large agency's lists: the client list (8,000 rows) and the client
// receipts list (500,000 rows). For each: the page text written in one piece (the
// raw side: the text alone, as a browser would be handed it), the table writer with
// the preview's first screen, and the whole print to PDF, sheet by sheet. Then the
// road a user takes: the receipts list (every year, 500,000 rows) and the owner
// payments list (every payment, 120,000 rows) open on their screens, their first rows
// read and the rest pending, and the press on the print picture up to the preview's
// first screen, the rows read out of the grid; the raw side is the sqlite3
// step-and-read of the same rows. Each case runs both sides interleaved; counters
// give the raw side's time, the ratio and the peak heap added (MB); the screens' cases
// also the longest time the window system did not run (congelado_ms). Last, the whole
// print to PDF in a new process against the same print with the allocator's thresholds
// pinned from outside (caso_pdf_fijado: veces_fijado, pico_residente_MB).
//
//   build/bin/bench_impresion --benchmark_counters_tabular=true

#include "agencia.h"
#include "client_receipts/ficha_listado_pagos.h"
#include "client_receipts/listado_pagos_datos.h"
#include "comun.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/pantalla.h"
#include "core/servicios.h"
#include "core/visor.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "memoria.h"
#include "occupancy/ficha_entradas_salidas.h"
#include "occupancy/resumen_casas.h"
#include "owner_accounts/ficha_listados_recibos_propietarios.h"
#include "owner_accounts/pagos_propietarios_datos.h"
#include "support/dobles.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

using namespace velmora;

namespace {

// A list to print: its SQL (every column a text), title and header texts.
struct ListaImpresa {
    const char* sql;
    const char* titulo;
    QStringList cabeceras;
};

// Each row of the list as texts, in order. A trial run reads its first 500 rows (a
// hundred sheets of them take half a minute under the sanitizers).
template <class F>
void cada_fila(const ListaImpresa& l, F&& f)
{
    agencia::base();
    sqlite3_stmt* st = agencia::detalle::preparar(conexion().manejador(), l.sql);
    const int columnas = sqlite3_column_count(st);
    const qsizetype maximo = banco::prueba_corta() ? 500 : -1;
    qsizetype n = 0;
    while ((maximo < 0 || n < maximo) && sqlite3_step(st) == SQLITE_ROW) {
        QStringList fila;
        for (int c = 0; c < columnas; ++c)
            fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        f(fila);
        ++n;
    }
    sqlite3_finalize(st);
}

// The list as its screen shows it: header texts and rows of texts.
PaginaEstiloA lista(const ListaImpresa& l)
{
    PaginaEstiloA p;
    p.titulo = QString::fromUtf8(l.titulo);
    p.cabeceras = l.cabeceras;
    cada_fila(l, [&](const QStringList& fila) { p.filas << fila; });
    return p;
}

const ListaImpresa LISTA_CLIENTES{
    "select nombre, apellidos, ifnull(DNI,''), ifnull(telefono,''), ifnull(direccion,''), ifnull(poblacion,''),"
    " ifnull(provincia,'') from clientes",
    "Listado de Clientes",
    {"Nombre", "Apellidos", "DNI", "Teléfono", "Dirección", "Población", "Provincia"}};

const ListaImpresa LISTA_RECIBOS{
    "select 'F-' || id, direccion_casa, nombre || ' ' || apellidos, concepto, mes, \"año\","
    " printf('%.2f', total), case when cobrado then 'Cobrado' else 'Pendiente' end from recibos_clientes",
    "Listado de Recibos",
    {"Factura", "Dirección", "Cliente", "Concepto", "Mes", "Año", "Importe", "Estado"}};

const PaginaEstiloA& clientes()
{
    static const PaginaEstiloA p = lista(LISTA_CLIENTES);
    return p;
}

const PaginaEstiloA& recibos()
{
    static const PaginaEstiloA p = lista(LISTA_RECIBOS);
    return p;
}

// The raw side: the whole page's text built and written in one piece.
void texto_entero(const PaginaEstiloA& p) { escribir_visor(pagina_estilo_a(p)); }

// The preview shown: its first screen painted at 1280 x 1024, then closed.
class ModalPrimeraPantalla : public ServicioModal {
public:
    int ejecutar(QDialog& pantalla) override
    {
        pantalla.resize(1280, 1024);
        benchmark::DoNotOptimize(pantalla.grab());
        return 0;
    }
};

// The table writer, then the preview's first screen.
void primera_pantalla(const PaginaEstiloA& p, double& escrito, double& pantalla)
{
    static ModalPrimeraPantalla modal;
    usar_servicio_modal(&modal);
    banco::Lado l;
    escrito = l.medir([&] { escribir_visor(p); });
    pantalla = l.medir([&] { mostrar_visor(); });
    usar_servicio_modal(nullptr);
}

// The page's table as the page writer keeps it for the preview, its rows `filas`.
PaginaTabla tabla_de(const PaginaEstiloA& p, FilasPagina filas)
{
    PaginaTabla t;
    t.pagina = p;
    t.pagina.filas = {};
    t.filas = std::move(filas);
    t.cabeza = cabecera_estilo_a(p);
    t.borde = QColor(1, 1, 1);
    t.fondo = Qt::white;
    t.texto = QColor(1, 1, 1);
    return t;
}

// The print to PDF of a page the preview holds.
void imprimir_pdf(const PaginaMaqueta& m, const QString& ruta)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(ruta);
    if (!imprimir_tabla(m, impresora)) throw ErrorBD(QStringLiteral("no se imprimió"));
}

// The rows copied into the page's table, then its print.
void pdf(const PaginaEstiloA& p, const QString& ruta)
{
    FilasPagina filas;
    filas.reservar(p.filas.size());
    for (const QStringList& f : p.filas) filas.anadir(f);
    imprimir_pdf(maqueta_de(tabla_de(p, std::move(filas))), ruta);
}

void preparar()
{
    static QTemporaryDir carpeta;
    g_rutas.carpeta_programa = carpeta.path();
    establecer_paleta();
}

void caso(benchmark::State& state, const PaginaEstiloA& (*datos)())
{
    preparar();
    const PaginaEstiloA& p = datos();
    banco::Lado propio, crudo;
    double pico_texto = 0, pico_propio = 0, escrito_ms = 0, pantalla_ms = 0;
    for (auto _ : state) {
        long long base = memoria::empezar();
        crudo.medir([&] { texto_entero(p); });
        pico_texto = std::max(pico_texto, memoria::mb(memoria::pico_anadido(base)));
        base = memoria::empezar();
        double escrito = 0, pantalla = 0;
        const double s = propio.medir([&] { primera_pantalla(p, escrito, pantalla); });
        pico_propio = std::max(pico_propio, memoria::mb(memoria::pico_anadido(base)));
        escrito_ms += escrito * 1e3;
        pantalla_ms += pantalla * 1e3;
        state.SetIterationTime(s);
    }
    banco::informar(state, propio, crudo);
    state.counters["escrito_ms"] = benchmark::Counter(escrito_ms, benchmark::Counter::kAvgIterations);
    state.counters["primera_pantalla_ms"] = benchmark::Counter(pantalla_ms, benchmark::Counter::kAvgIterations);
    state.counters["pico_texto_MB"] = pico_texto;
    state.counters["pico_MB"] = pico_propio;
}

void caso_pdf(benchmark::State& state, const PaginaEstiloA& (*datos)())
{
    preparar();
    const PaginaEstiloA& p = datos();
    const QString ruta = QDir(g_rutas.carpeta_programa).filePath(QStringLiteral("lista.pdf"));
    banco::Lado propio, crudo;
    double pico = 0;
    for (auto _ : state) {
        crudo.medir([&] { texto_entero(p); });
        const long long base = memoria::empezar();
        state.SetIterationTime(propio.medir([&] { pdf(p, ruta); }));
        pico = std::max(pico, memoria::mb(memoria::pico_anadido(base)));
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
    state.counters["pdf_MB"] = double(QFileInfo(ruta).size()) / (1024.0 * 1024.0);
}

// A remittance printout of `n` receipts (a dated page whose rows its writer builds):
// the page written with its rows kept for the preview, then the preview's first
// screen; the raw side is the page's text alone, written in one piece. The counter
// texto_ms is the same page shown through the text layout (laid out whole).
struct PaginaRemesa {
    QString html;
    PaginaTabla vista;
};

PaginaRemesa remesa(int n)
{
    PaginaEstiloB p;
    p.titulo = QStringLiteral("Remesa de Recibos (Norma 19)");
    p.fechada = true;
    p.columnas = {{"Referencia", 10}, {"Nombre", 15}, {"Concepto", 10}, {"Nº Cuenta", 25}, {"Importe", 10}};
    p.pie =
        QStringLiteral("<table width='100%'><tr><td align='right'><b>Nº de recibos: %1</b></td></tr></table>").arg(n);
    PaginaRemesa r;
    FilasPagina filas;
    for (int i = 0; i < n; ++i) {
        const QStringList celdas{QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0')),
                                 QStringLiteral("María García López"), QStringLiteral("Alquiler Diciembre 2026"),
                                 QStringLiteral("ES9121000418450200051332"),
                                 QStringLiteral("%1,00").arg(300 + i % 900)};
        QString fila = QStringLiteral("<tr>");
        for (const QString& c : celdas)
            fila += QStringLiteral("<td align='left'><font face='Segoe UI' size='2'>") + c
                    + QStringLiteral("</font></td>");
        p.filas_html << fila + QStringLiteral("</tr>");
        filas.anadir(celdas);
    }
    r.vista = vista_estilo_b(p, {"left", "left", "left", "left", "right"});
    r.vista.filas = std::move(filas);
    r.html = pagina_estilo_b(p);
    return r;
}

void caso_remesa(benchmark::State& state)
{
    preparar();
    const PaginaRemesa r = remesa(int(state.range(0)));
    static ModalPrimeraPantalla modal;
    banco::Lado propio, crudo, texto;
    double pico = 0;
    for (auto _ : state) {
        crudo.medir([&] { escribir_visor(r.html); });
        const long long base = memoria::empezar();
        usar_servicio_modal(&modal);
        state.SetIterationTime(propio.medir([&] {
            escribir_visor(r.html, r.vista);
            mostrar_visor();
        }));
        pico = std::max(pico, memoria::mb(memoria::pico_anadido(base)));
        texto.medir([&] {
            escribir_visor(r.html);
            mostrar_visor();
        });
        usar_servicio_modal(nullptr);
    }
    banco::informar(state, propio, crudo);
    state.counters["texto_ms"] = benchmark::Counter(texto.segundos * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["pico_MB"] = pico;
}

// The list's own SQL with its values written in, for the raw side.
QByteArray sql_crudo(const ConsultaLista& c)
{
    QString sql = c.sql;
    for (const QVariant& v : c.params) {
        const int i = sql.indexOf(u'?');
        const QString valor = v.typeId() == QMetaType::QString ? u'\'' + v.toString() + u'\'' : v.toString();
        sql.replace(i, 1, valor);
    }
    return sql.toUtf8();
}

// A screen with a list as the user leaves it (`abrir`: a long list's first rows read,
// the rest pending), then the press on its print button, timed up to the preview's
// first screen; the raw side reads `sql`, as many rows as `filas` gives the list.
template <class P>
struct CasoPantalla {
    void (*abrir)(P&);
    QAbstractButton* (*boton)(P&);
    qint64 (*filas)(P&);
    QByteArray sql;
};

template <class P>
void caso_pantalla(benchmark::State& state, const CasoPantalla<P>& c)
{
    preparar();
    agencia::base();
    sqlite3* db = conexion().manejador();
    static ModalPrimeraPantalla modal;
    prueba::MensajesPrueba mensajes;
    usar_servicio_mensajes(&mensajes);
    P& p = velmora::pantalla<P>();
    p.show();
    QCoreApplication::processEvents();
    banco::Lado propio, crudo;
    double pico = 0, congelado = 0;
    qint64 filas = 0;
    bool crudo_antes = true;
    for (auto _ : state) {
        c.abrir(p);
        if (crudo_antes) crudo.medir([&] { filas = banco::leer_crudo(db, c.sql); });
        usar_servicio_modal(&modal);
        const long long base = memoria::empezar();
        double segundos = 0;
        congelado = std::max(congelado,
                             banco::mayor_pausa_ms([&] { segundos = propio.medir([&] { c.boton(p)->click(); }); }));
        pico = std::max(pico, memoria::mb(memoria::pico_anadido(base)));
        usar_servicio_modal(nullptr);
        state.SetIterationTime(segundos);
        if (!crudo_antes) crudo.medir([&] { filas = banco::leer_crudo(db, c.sql); });
        crudo_antes = !crudo_antes;
        if (!mensajes.vistos.empty()) banco::fallar(state, mensajes.vistos.front().texto.toStdString());
        if (c.filas(p) != filas) banco::fallar(state, "the page did not read every row");
    }
    p.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    usar_servicio_mensajes(nullptr);
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
    state.counters["congelado_ms"] = congelado;
    state.counters["filas"] = double(filas);
}

// The receipts list after "Mostrar Todos" with the year box emptied: every receipt.
void caso_recibos_pantalla(benchmark::State& state)
{
    caso_pantalla<Ficha_Listado_Pagos>(state,
                                       {[](Ficha_Listado_Pagos& f) {
                                            f.Combo_Años->setEditText(QString());
                                            f.Actualizar_Listado->trigger();
                                        },
                                        [](Ficha_Listado_Pagos& f) -> QAbstractButton* { return f.Picture_Imprimir; },
                                        [](Ficha_Listado_Pagos& f) -> qint64 { return f.grid_pagos->filas(); },
                                        sql_crudo(consulta_listado_pagos({}))});
}

// The owner payments list after "Mostrar Todos": every payment.
void caso_pagos_propietarios_pantalla(benchmark::State& state)
{
    caso_pantalla<Ficha_Listados_Recibos_Propietarios>(
        state, {[](Ficha_Listados_Recibos_Propietarios& f) { f.Actualizar_Listado_Click(); },
                [](Ficha_Listados_Recibos_Propietarios& f) -> QAbstractButton* { return f.Picture_Imprimir; },
                [](Ficha_Listados_Recibos_Propietarios& f) -> qint64 { return f.grid_pagos->filas(); },
                sql_crudo(consulta_pagos_propietarios({}))});
}

// Entradas y Salidas of December 2026 (the month most of the agency's rentals end in),
// the combined page; the raw side reads the month's departures.
void caso_entradas_salidas_pantalla(benchmark::State& state)
{
    caso_pantalla<Ficha_Entradas_Salidas>(
        state, {[](Ficha_Entradas_Salidas& f) {
                    f.Combo_Meses->setCurrentIndex(f.Combo_Meses->findText(QStringLiteral("Diciembre")));
                    f.Combo_Año->setEditText(QStringLiteral("2026"));
                    f.cargar_mes();
                },
                [](Ficha_Entradas_Salidas& f) -> QAbstractButton* { return f.Command_Imprimir; },
                [](Ficha_Entradas_Salidas& f) -> qint64 { return f.grid_salidas->model()->rowCount(); },
                "select a.id, c.referencia, c.direccion_casa, l.nombre, l.apellidos, a.fecha_desde, a.fecha_hasta"
                " from alquilados a left join casas c on c.id = a.id_casa left join clientes l on l.id = a.id_cliente"
                " where a.fecha_hasta between '2026-12-01' and '2026-12-31'"});
}

// The yearly grid of every current rental of an active property.
void caso_ocupacion_anual_pantalla(benchmark::State& state)
{
    caso_pantalla<Resumen_Casas>(
        state, {[](Resumen_Casas&) {}, [](Resumen_Casas& f) -> QAbstractButton* { return f.Command_Imprimir; },
                [](Resumen_Casas& f) -> qint64 { return f.grid_grafico->model()->rowCount(); },
                "select a.fecha_desde, a.fecha_hasta, c.direccion_casa from alquilados a join casas c"
                " on c.id = a.id_casa where c.estado = 'Activa'"});
}

// Each case once per repetition (a print of 500,000 rows takes seconds), three of them,
// with their minimum and maximum; in a trial run, once.
void una_vez_por_repeticion(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()
        ->Iterations(1)
        ->Repetitions(banco::prueba_corta() ? 1 : 3)
        ->ComputeStatistics("min", banco::minimo)
        ->ComputeStatistics("max", banco::maximo)
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(caso, clientes_8000, &clientes)->Apply(una_vez_por_repeticion);
BENCHMARK_CAPTURE(caso, recibos_500000, &recibos)->Apply(una_vez_por_repeticion);
BENCHMARK(caso_remesa)->Arg(banco::escala(4600))->Arg(banco::escala(10000))->Apply(una_vez_por_repeticion);
BENCHMARK(caso_recibos_pantalla)->Apply(una_vez_por_repeticion);
BENCHMARK(caso_pagos_propietarios_pantalla)->Apply(una_vez_por_repeticion);
BENCHMARK(caso_entradas_salidas_pantalla)->Apply(una_vez_por_repeticion);
BENCHMARK(caso_ocupacion_anual_pantalla)->Apply(una_vez_por_repeticion);
BENCHMARK_CAPTURE(caso_pdf, clientes_8000, &clientes)->Apply(una_vez_por_repeticion);
BENCHMARK_CAPTURE(caso_pdf, recibos_500000, &recibos)->Apply(una_vez_por_repeticion);

// The whole print to PDF as the program runs it (the allocator set as main sets it)
// against the same print with the thresholds pinned from outside, each in a new
// process holding, read beforehand and untimed, what the program holds when the print
// of a list's preview is pressed: the list read whole into its screen's grid, and the
// page's table written from the grid's rows for the preview (as the screens' page
// writer does; the rows are never all kept as texts of their own). The print is the
// preview's: the page laid out on sheets and painted into the PDF.
template <const ListaImpresa& l>
bool registrar_pdf_fijado(const char* nombre)
{
    static std::optional<GridLista> grid;
    static std::optional<PaginaMaqueta> pagina;
    auto preparar_lista = [] {
        preparar();
        agencia::base();
        grid.emplace();
        QVector<ColumnaLista> columnas;
        for (const QString& c : l.cabeceras) columnas.push_back({c, 1000});
        grid->poner_columnas(columnas);
        QString sql = QString::fromUtf8(l.sql);
        if (banco::prueba_corta()) sql += QStringLiteral(" limit 500");
        grid->llenar(abrir_cursor(sql));
        PaginaEstiloA p;
        p.titulo = QString::fromUtf8(l.titulo);
        p.cabeceras = l.cabeceras;
        FilasPagina filas;
        filas.reservar(grid->filas());
        QStringList fila;
        for (int f = 0; f < grid->filas(); ++f) {
            fila.clear();
            for (int c = 0; c < columnas.size(); ++c) fila << grid->texto(f, c);
            filas.anadir(fila);
        }
        pagina = maqueta_de(tabla_de(p, std::move(filas)));
    };
    banco::registrar_frio(
        nombre,
        {.preparar = preparar_lista,
         .preparar_propio = {},
         .propio = [] { imprimir_pdf(*pagina, QDir(g_rutas.carpeta_programa).filePath(QStringLiteral("lista.pdf"))); },
         .crudo = [] {}});
    benchmark::RegisterBenchmark(nombre, banco::caso_fijado, nombre)->Apply(una_vez_por_repeticion);
    return true;
}

const bool pdf_fijados = registrar_pdf_fijado<LISTA_CLIENTES>("caso_pdf_fijado/clientes_8000")
                         && registrar_pdf_fijado<LISTA_RECIBOS>("caso_pdf_fijado/recibos_500000");

} // namespace

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
