// The .xlsx written with typed cells, read back from its sheet XML, and a grid's export.
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/hoja_calculo.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/pantalla_retenida.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/rutas.h"
#include "support/detencion.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/proceso_propio.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTableWidget>
#include <QTimer>
#include <new>
#include <unistd.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// One member of the .xlsx (a zip), as text.
QString parte_xlsx(const QString& ruta, const QString& parte)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), ruta, parte});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The cells of the sheet: reference -> {type attribute, value or shared string, style}.
struct Celda {
    QString tipo, valor;
    int estilo = 0;
};
QMap<QString, Celda> celdas(const QString& ruta)
{
    const QString hoja = parte_xlsx(ruta, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString compartidas = parte_xlsx(ruta, QStringLiteral("xl/sharedStrings.xml"));
    QStringList textos;
    static const QRegularExpression si(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"));
    for (auto m = si.globalMatch(compartidas); m.hasNext();) textos << m.next().captured(1);
    QMap<QString, Celda> r;
    static const QRegularExpression c(QStringLiteral(
        "<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:(?:<f>.*?</f>)?<v>(.*?)</v>|<is><t[^>]*>(.*?)</t></is>)</c>"));
    static const QRegularExpression t(QStringLiteral("t=\"(\\w+)\""));
    static const QRegularExpression s(QStringLiteral("s=\"(\\d+)\""));
    for (auto m = c.globalMatch(hoja); m.hasNext();) {
        const auto x = m.next();
        Celda k;
        k.tipo = t.match(x.captured(2)).captured(1);
        k.estilo = s.match(x.captured(2)).captured(1).toInt();
        k.valor = x.captured(3);
        if (k.tipo == QLatin1String("s")) k.valor = textos.value(k.valor.toInt());
        // A text cell, its text kept in the cell (a sheet written row by row) rather than shared.
        if (k.tipo == QLatin1String("inlineStr")) {
            k.tipo = QStringLiteral("s");
            k.valor = x.captured(4);
        }
        r[x.captured(1)] = k;
    }
    EXPECT_FALSE(hoja.contains(QLatin1String("<f>"))) << "no formula is ever written";
    return r;
}

// The files this process holds open in `carpeta`, a file deleted there included (it keeps
// its space on the disk until closed).
QStringList abiertos_en(const QString& carpeta)
{
    QStringList abiertos;
    const QString dentro = QDir(carpeta).absolutePath() + u'/';
    // Every entry: a descriptor's link reads as the file it is open on, a regular one too.
    const auto todas = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString& n : QDir(QStringLiteral("/proc/self/fd")).entryList(todas)) {
        char destino[4096];
        const ssize_t largo = readlink(QFile::encodeName(QStringLiteral("/proc/self/fd/") + n).constData(), destino,
                                       sizeof destino - 1);
        if (largo <= 0) continue;
        const QString fichero = QFile::decodeName(QByteArray(destino, int(largo)));
        if (fichero.startsWith(dentro)) abiertos << fichero;
    }
    return abiertos;
}

class HojaCalculo : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) GTEST_SKIP() << "unzip is needed";
    }
};

TEST_F(HojaCalculo, CellsKeepTheirKindAndAnEqualsSignIsText)
{
    const QString fichero = ruta(QStringLiteral("prueba.xlsx"));
    escribir_xlsx(fichero, {{QStringLiteral("Texto"), QStringLiteral("Número"), QStringLiteral("Fecha")},
                            {QStringLiteral("=1+1"), 1234.5, QDate(2021, 3, 1)},
                            {QStringLiteral("=HYPERLINK(\"http://x\")"), qint64(2021), QVariant()},
                            {QStringLiteral("Ana & <Bea>"), -0.25, QDate()}});
    const auto k = celdas(fichero);
    EXPECT_EQ(k["A1"].tipo, QStringLiteral("s"));
    EXPECT_EQ(k["A1"].valor, QStringLiteral("Texto"));
    EXPECT_EQ(k["B1"].valor, QStringLiteral("Número"));
    EXPECT_EQ(k["A2"].tipo, QStringLiteral("s"));
    EXPECT_EQ(k["A2"].valor, QStringLiteral("=1+1"));
    EXPECT_EQ(k["A3"].valor, QStringLiteral("=HYPERLINK(\"http://x\")"));
    EXPECT_EQ(k["A4"].valor, QStringLiteral("Ana &amp; &lt;Bea&gt;"));
    // Numbers: no type attribute, the number itself.
    EXPECT_EQ(k["B2"].tipo, QString());
    EXPECT_EQ(k["B2"].valor.toDouble(), 1234.5);
    EXPECT_EQ(k["B3"].valor, QStringLiteral("2021"));
    EXPECT_EQ(k["B4"].valor.toDouble(), -0.25);
    // A date is the spreadsheet's day number with a date style.
    EXPECT_EQ(k["C2"].tipo, QString());
    EXPECT_EQ(k["C2"].valor, QStringLiteral("44256"));
    EXPECT_GT(k["C2"].estilo, 0);
    EXPECT_FALSE(k.contains("C3"));
    EXPECT_FALSE(k.contains("C4"));
    const QString estilos = parte_xlsx(fichero, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(estilos.contains(QLatin1String("dd/mm/yyyy")));
}

TEST_F(HojaCalculo, AFileThatCannotBeWrittenThrows)
{
    EXPECT_THROW(escribir_xlsx(ruta(QStringLiteral("no/existe/x.xlsx")), {{QStringLiteral("a")}}), ErrorBD);
}

// A full disk: the user reads why in Spanish with the file's name, and no workbook,
// whole or cut, is left; an existing one stays as it was.
TEST_F(HojaCalculo, AFullDiskIsToldInSpanishAndLeavesTheOldFileOrNone)
{
    QVector<QVariantList> filas{{QStringLiteral("Nombre"), QStringLiteral("Importe")}};
    for (int i = 0; i < 3000; ++i) filas.push_back({QStringLiteral("Cliente %1").arg(i), 1000.5 + i});
    QString exportado;
    {
        DiscoLleno lleno(4096);
        exportado = exportar_filas_excel(filas, QStringLiteral("Clientes"));
    }
    EXPECT_EQ(exportado, QString());
    ASSERT_EQ(mensajes.textos().size(), 1);
    const QString dicho = mensajes.textos().front();
    EXPECT_TRUE(dicho.startsWith(QStringLiteral("Ocurrió un Error: No se ha podido escribir el fichero ")
                                 + ruta_datos(QStringLiteral("Exportaciones/Clientes "))))
        << dicho.toStdString();
    EXPECT_TRUE(dicho.endsWith(QStringLiteral(".xlsx: No queda espacio en el disco."))) << dicho.toStdString();
    EXPECT_EQ(QDir(ruta_datos(QStringLiteral("Exportaciones"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(escritorio.abiertos.isEmpty());

    const QString fichero = ruta(QStringLiteral("viejo.xlsx"));
    ASSERT_TRUE(escribir_xlsx(fichero, {{QStringLiteral("viejo")}}));
    const QByteArray antes = leer_fichero(QStringLiteral("viejo.xlsx"));
    {
        DiscoLleno lleno(4096);
        EXPECT_THROW(escribir_xlsx(ruta(QStringLiteral("nuevo.xlsx")), filas), ErrorBD);
        EXPECT_FALSE(escribir_xlsx(fichero, filas)); // never in place of a workbook there
    }
    EXPECT_EQ(leer_fichero(QStringLiteral("viejo.xlsx")), antes);
    EXPECT_EQ(
        QDir(carpeta.path()).entryList({QStringLiteral("*.xlsx"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("viejo.xlsx")});
}

// A disk that fills during an export, whether the workbook or only its rows no longer
// fit (the rows wait in a file of their own until the workbook is written): the export
// fails, told once, and leaves no file in the folder, none held open there (a file deleted
// and open would keep the disk full), nothing taken.
TEST_F(HojaCalculo, UnDiscoLlenoDuranteLaExportacionNoDejaNadaAbiertoNiEscrito)
{
    struct Caso {
        const char* que;
        int filas;
        qint64 bytes;
    };
    const auto filas_de = [](int n) {
        QVector<QVariantList> filas{{QStringLiteral("Nombre"), QStringLiteral("Importe")}};
        for (int i = 0; i < n; ++i) filas.push_back({QStringLiteral("Cliente"), 1000.5});
        return filas;
    };
    // The library copies the rows' file into the sheet after its opening (what comes
    // before the rows): a file that takes the rows but not the sheet's opening with them
    // cuts the copy short, the last rows and the end of the sheet left out.
    const QString medida = ruta(QStringLiteral("medida.xlsx"));
    ASSERT_TRUE(escribir_xlsx(medida, filas_de(20000)));
    const QByteArray hoja = parte_xlsx(medida, QStringLiteral("xl/worksheets/sheet1.xml")).toUtf8();
    const qint64 apertura = hoja.indexOf("<sheetData>") + 11;
    const qint64 filas_bytes = hoja.indexOf("</sheetData>") - apertura;
    ASSERT_GT(apertura, 100);
    // Rows alike: the workbook packs them small, their file keeps them whole.
    const Caso casos[] = {{"the workbook does not fit", 3000, 4096},
                          {"only the rows do not fit", 40000, 1 << 20},
                          {"the rows fit, not their copy in the sheet", 20000, filas_bytes + apertura / 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        mensajes.vistos.clear();
        const QVector<QVariantList> filas = filas_de(c.filas);
        QString exportado;
        {
            DiscoLleno lleno(c.bytes);
            exportado = exportar_filas_excel(filas, QStringLiteral("Clientes"));
        }
        EXPECT_EQ(exportado, QString());
        ASSERT_EQ(mensajes.textos().size(), 1);
        EXPECT_TRUE(mensajes.textos().front().endsWith(QStringLiteral(".xlsx: No queda espacio en el disco.")))
            << mensajes.textos().front().toStdString();
        const QString carpeta_exportaciones = ruta_datos(QStringLiteral("Exportaciones"));
        EXPECT_EQ(QDir(carpeta_exportaciones).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(abiertos_en(carpeta_exportaciones), QStringList());
        EXPECT_TRUE(escritorio.abiertos.isEmpty());
    }
}

// A disk that fills while the workbook is packed: the rows fit in their file, but not a
// second time, and the library copies them into the sheet before it packs it (without
// looking whether the copy went through). A real small disk (a tmpfs), where every file
// takes from the same space, at sizes between "the rows fit" and "they fit twice": the
// export fails with the disk's message, and leaves no file, none open, the space back.
// With room for both, the workbook holds every row.
TEST_F(HojaCalculo, UnDiscoQueSeLlenaAlEmpaquetarNoDaPorEscritoUnLibroCortado)
{
    QVector<QVariantList> filas{{QStringLiteral("Nombre"), QStringLiteral("Importe")}};
    for (int i = 0; i < 20000; ++i) filas.push_back({QStringLiteral("Cliente %1").arg(i), 1000.5 + i});
    // The rows' length as the sheet holds them: the row file's, near enough.
    const QString medida = ruta(QStringLiteral("medida.xlsx"));
    ASSERT_TRUE(escribir_xlsx(medida, filas));
    const qint64 filas_bytes = parte_xlsx(medida, QStringLiteral("xl/worksheets/sheet1.xml")).toUtf8().size();
    ASSERT_GT(filas_bytes, 1 << 20);
    const QList<qint64> tamanos{filas_bytes + (64 << 10), filas_bytes * 13 / 10, filas_bytes * 16 / 10,
                                filas_bytes * 2 - (64 << 10), filas_bytes * 3};
    const QStringList discos = en_discos_pequenos(tamanos);
    if (discos.isEmpty()) return;
    ASSERT_EQ(discos.size(), tamanos.size());

    for (int d = 0; d < discos.size(); ++d) {
        const bool cabe = d == discos.size() - 1;
        SCOPED_TRACE(QStringLiteral("disco de %1 bytes, filas de %2").arg(tamanos[d]).arg(filas_bytes).toStdString());
        mensajes.vistos.clear();
        escritorio.abiertos.clear();
        g_rutas.carpeta_datos = discos[d] + u'/';
        const QStorageInfo disco(discos[d]);
        const qint64 libre = disco.bytesFree();

        const QString exportado = exportar_filas_excel(filas, QStringLiteral("Clientes"));

        const QString carpeta_exportaciones = ruta_datos(QStringLiteral("Exportaciones"));
        EXPECT_EQ(abiertos_en(carpeta_exportaciones), QStringList());
        if (cabe) {
            EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
            ASSERT_FALSE(exportado.isEmpty());
            EXPECT_EQ(escritorio.abiertos, QStringList{exportado});
            EXPECT_EQ(parte_xlsx(exportado, QStringLiteral("xl/worksheets/sheet1.xml")).count(QLatin1String("<row ")),
                      filas.size());
            continue;
        }
        EXPECT_EQ(exportado, QString());
        EXPECT_TRUE(escritorio.abiertos.isEmpty());
        ASSERT_EQ(mensajes.textos().size(), 1);
        EXPECT_TRUE(mensajes.textos().front().endsWith(QStringLiteral(".xlsx: No queda espacio en el disco.")))
            << mensajes.textos().front().toStdString();
        EXPECT_EQ(QDir(carpeta_exportaciones).entryList(QDir::Files | QDir::Hidden), QStringList());
        QStorageInfo despues(discos[d]);
        despues.refresh();
        EXPECT_GE(despues.bytesFree(), libre - (64 << 10)) << "the disk's space is back (a folder made aside)";
    }
}

// The write calls this process has made, as the kernel counts them (failed ones too); -1
// where it does not count them.
qint64 escrituras_hechas() { return cuenta_io("/proc/self/io", "syscw"); }

// The rows' file is looked at after every cell: once the disk refuses it a write, the
// export stops there, rather than going on through every row left, each refused again.
TEST_F(HojaCalculo, ElFicheroDeFilasSeMiraTrasCadaCeldaYLaExportacionParaAlLlenarse)
{
    if (escrituras_hechas() < 0) GTEST_SKIP() << "the kernel counts no write calls here (/proc/self/io)";
    QVector<QVariantList> filas{{QStringLiteral("Nombre"), QStringLiteral("Importe")}};
    for (int i = 0; i < 100000; ++i) filas.push_back({QStringLiteral("Cliente %1").arg(i), 1000.5 + i});
    constexpr qint64 limite = 256 << 10;
    const QString libros = ruta(QStringLiteral("libros"));
    ASSERT_TRUE(QDir().mkpath(libros));
    const qint64 antes = escrituras_hechas();
    {
        DiscoLleno lleno(limite);
        EXPECT_THROW(escribir_xlsx(libros + QStringLiteral("/filas.xlsx"), filas), ErrorBD);
    }
    const qint64 hechas = escrituras_hechas() - antes;
    // The rows' file is written a buffer at a time: what fits, and a few more.
    EXPECT_LT(hechas, limite / 4096 + 100) << hechas << " write calls";
    EXPECT_EQ(abiertos_en(libros), QStringList());
}

// A workbook given up half-way (here a row wider than a sheet takes, which the library
// refuses at its 16,385th cell) closes its rows' file, deleted on creation: nothing is
// left open in the folder (its space back) nor written.
TEST_F(HojaCalculo, UnLibroAbandonadoCierraSuFicheroDeFilas)
{
    QVariantList ancha;
    for (int c = 0; c < 16385; ++c) ancha << QStringLiteral("c%1").arg(c);
    const QString libros = ruta(QStringLiteral("libros"));
    ASSERT_TRUE(QDir().mkpath(libros));
    EXPECT_THROW(escribir_xlsx(libros + QStringLiteral("/ancha.xlsx"), {{QStringLiteral("Cabecera")}, ancha}), ErrorBD);
    EXPECT_EQ(abiertos_en(libros), QStringList());
    EXPECT_EQ(QDir(libros).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A list whose rest fails to read with something else than a database error (memory that
// runs out): the export ends, the error comes out once, and the program is usable: the
// screen no longer held, no worker, no loading window, the bar hidden, no file.
TEST_F(HojaCalculo, UnaListaQueFallaAlLeerElRestoTerminaLaExportacion)
{
    ejecutar_sql(QStringLiteral("create table t (id integer)"));
    ejecutar_sql(QStringLiteral(
        "with recursive k(i) as (select 1 union all select i + 1 from k where i < 3000) insert into t select i from k"));
    bool fallar = false;
    GridLista grid;
    grid.poner_columnas({{QStringLiteral("ID"), 1000, Dato::Entero}});
    grid.llenar_lista(ConsultaLista{QStringLiteral("select id from t order by id"), {}},
                      {.por_partes = true, .al_leer = [&](int desde, int) {
                           if (fallar && desde > 0) throw std::bad_alloc();
                       }});
    ASSERT_TRUE(grid.modelo()->canFetchMore({})) << "the list is not read by parts";
    fallar = true;
    QProgressBar barra;
    int capturas = 0;
    try {
        exportar_grid_excel(&grid, &barra, 0, 0, QStringLiteral("Listado"));
    } catch (const std::bad_alloc&) {
        ++capturas;
    }
    EXPECT_EQ(capturas, 1);
    EXPECT_FALSE(pantalla_retenida());
    EXPECT_FALSE(trabajo_aparte_en_curso());
    EXPECT_FALSE(cargando_visible());
    EXPECT_TRUE(barra.isHidden());
    EXPECT_EQ(QDir(ruta_datos(QStringLiteral("Exportaciones"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Another workstation's export of the same name, made while this one writes its rows:
// it stays as it was, and the export takes the next free name.
struct OtroPuesto {
    QString ruta;
};

TEST_F(HojaCalculo, UnLibroQueOtroPuestoCreaMientrasSeEscribeNoSeReemplaza)
{
    // A cell's text is read while the rows are written: the other workstation saves then.
    static bool registrado = QMetaType::registerConverter<OtroPuesto, QString>([](const OtroPuesto& o) {
        QFile f(o.ruta);
        if (!f.exists() && f.open(QIODevice::WriteOnly)) f.write("de otro puesto");
        return QStringLiteral("celda");
    });
    ASSERT_TRUE(registrado);
    const QString fichero = ruta(QStringLiteral("Listado.xlsx"));
    const QVector<QVariantList> filas{{QStringLiteral("A")}, {QVariant::fromValue(OtroPuesto{fichero})}};
    EXPECT_FALSE(escribir_xlsx(fichero, filas));
    EXPECT_EQ(leer_fichero(QStringLiteral("Listado.xlsx")), "de otro puesto");
    EXPECT_EQ(
        QDir(carpeta.path()).entryList({QStringLiteral("*.xlsx"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("Listado.xlsx")});

    // The export itself goes on to the next number.
    const QString carpeta_exportaciones = ruta(QStringLiteral("Exportaciones"));
    ASSERT_TRUE(QDir().mkpath(carpeta_exportaciones));
    const QString base = carpeta_exportaciones + QStringLiteral("/Listado ")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    const QVector<QVariantList> otras{{QStringLiteral("A")},
                                      {QVariant::fromValue(OtroPuesto{base + QStringLiteral(".xlsx")})}};
    const QString exportado = exportar_filas_excel(otras, QStringLiteral("Listado"));
    if (!exportado.startsWith(base)) GTEST_SKIP() << "the clock turned a second meanwhile";
    EXPECT_EQ(exportado, base + QStringLiteral(" (2).xlsx"));
    EXPECT_EQ(celdas(exportado)["A2"].valor, QStringLiteral("celda"));
    QFile otro(base + QStringLiteral(".xlsx"));
    ASSERT_TRUE(otro.open(QIODevice::ReadOnly));
    EXPECT_EQ(otro.readAll(), "de otro puesto");
}

TEST_F(HojaCalculo, AListGridExportsItsRangeTypedAndOpensIt)
{
    ejecutar_sql(QStringLiteral("create table t (id integer, ref text, fecha text, importe real, oculto text)"));
    ejecutar_sql(QStringLiteral("insert into t values (1, '=SUM(A1)', '2021-03-01', 1234.5, 'x'), "
                                "(2, '007', null, null, 'y')"));
    GridLista grid;
    grid.poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                         {QStringLiteral("Referencia"), 1200},
                         {QStringLiteral("Fecha"), 1200, Dato::Fecha},
                         {QStringLiteral("Importe"), 1200, Dato::Importe},
                         {QStringLiteral("Oculto"), 0}});
    grid.llenar_lista(ConsultaLista{QStringLiteral("select id, ref, fecha, importe, oculto from t order by id"), {}},
                      {.por_partes = true});
    QProgressBar barra;
    const QString fichero = exportar_grid_excel(&grid, &barra, 1, 4, QStringLiteral("Listado / Marzo"));
    ASSERT_FALSE(fichero.isEmpty());
    EXPECT_EQ(escritorio.abiertos, QStringList{fichero});
    // Kept in the data folder under the list's name and the moment, not in a temporary folder.
    EXPECT_TRUE(fichero.startsWith(ruta(QStringLiteral("Exportaciones/Listado - Marzo 20")))) << fichero.toStdString();
    EXPECT_TRUE(fichero.endsWith(QLatin1String(".xlsx")));
    EXPECT_TRUE(barra.isHidden());
    const auto k = celdas(fichero);
    EXPECT_EQ(k["A1"].valor, QStringLiteral("Referencia"));
    EXPECT_EQ(k["C1"].valor, QStringLiteral("Importe"));
    EXPECT_FALSE(k.contains("D1")) << "hidden columns never reach the sheet";
    EXPECT_EQ(k["A2"].tipo, QStringLiteral("s"));
    EXPECT_EQ(k["A2"].valor, QStringLiteral("=SUM(A1)"));
    EXPECT_EQ(k["A3"].valor, QStringLiteral("007"));
    EXPECT_EQ(k["B2"].valor, QStringLiteral("44256"));
    EXPECT_EQ(k["C2"].valor.toDouble(), 1234.5);
    EXPECT_FALSE(k.contains("B3"));
    EXPECT_FALSE(k.contains("C3"));
    QFile::remove(fichero);
}

// A list read by parts is exported whole, in order, from rows streamed to the file: its
// texts that start like a formula stay texts, and the screen's bar runs to its rows.
TEST_F(HojaCalculo, UnaListaLeidaPorPartesSeExportaEnteraYEnOrden)
{
    constexpr int kFilas = 3000;
    ejecutar_sql(QStringLiteral("create table t (id integer, ref text, importe real)"));
    const QStringList refs = {QStringLiteral("=1+1"), QStringLiteral("+34 600"), QStringLiteral("-5"),
                              QStringLiteral("@A1"), QStringLiteral("R-1")};
    ejecutar_sql(QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < %1) "
                                "insert into t select i, case i % 5 when 0 then ? when 1 then ? when 2 then ? "
                                "when 3 then ? else ? end, i * 1.5 from k")
                     .arg(kFilas),
                 {refs[0], refs[1], refs[2], refs[3], refs[4]});
    GridLista grid;
    grid.poner_columnas({{QStringLiteral("ID"), 1000, Dato::Entero},
                         {QStringLiteral("Referencia"), 1200},
                         {QStringLiteral("Importe"), 1200, Dato::Numero}});
    grid.llenar_lista(ConsultaLista{QStringLiteral("select id, ref, importe from t order by id"), {}},
                      {.por_partes = true});
    ASSERT_TRUE(grid.modelo()->canFetchMore({})) << "the list is not read by parts";
    QProgressBar barra;
    int mayor = 0;
    QObject::connect(&barra, &QProgressBar::valueChanged, [&](int v) { mayor = std::max(mayor, v); });
    const QString fichero = exportar_grid_excel(&grid, &barra, 0, 2, QStringLiteral("Listado"));
    ASSERT_FALSE(fichero.isEmpty()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(barra.maximum(), kFilas + 1);
    EXPECT_EQ(mayor, kFilas + 1);
    EXPECT_TRUE(barra.isHidden());
    const auto k = celdas(fichero);
    EXPECT_EQ(k.size(), 3 * (kFilas + 1));
    for (int i = 1; i <= kFilas; ++i) {
        const QString fila = QString::number(i + 1);
        ASSERT_EQ(k["A" + fila].valor, QString::number(i)) << fila.toStdString();
        ASSERT_EQ(k["B" + fila].tipo, QStringLiteral("s")) << fila.toStdString();
        ASSERT_EQ(k["B" + fila].valor, refs[i % 5]) << fila.toStdString();
        ASSERT_EQ(k["C" + fila].valor.toDouble(), i * 1.5) << fila.toStdString();
    }
}

// A big list read by parts: its rest is read in parts between the turns of the windows,
// never at once, and the bar moves with the rows written, not only at the end.
TEST_F(HojaCalculo, ElRestoDeLaListaSeLeePorPartesYLaBarraAvanza)
{
    // Many more rows than one part (about a frame) reads.
    constexpr int kFilas = 300000;
    ejecutar_sql(QStringLiteral("create table t (id integer, ref text)"));
    ejecutar_sql(QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < %1) "
                                "insert into t select i, 'R-' || i from k")
                     .arg(kFilas));
    GridLista grid;
    grid.poner_columnas({{QStringLiteral("ID"), 1000, Dato::Entero}, {QStringLiteral("Referencia"), 1200}});
    grid.llenar_lista(ConsultaLista{QStringLiteral("select id, ref from t order by id"), {}}, {.por_partes = true});
    ASSERT_TRUE(grid.modelo()->pendiente()) << "the list is not read by parts";
    QProgressBar barra;
    int a_medio_leer = 0, barra_en_medio = 0;
    QTimer mira;
    vigilar_durante_esperas(&mira);
    QObject::connect(&mira, &QTimer::timeout, [&] {
        if (!trabajo_aparte_en_curso()) return;
        if (grid.modelo()->pendiente()) ++a_medio_leer;
        if (barra.value() > 0 && barra.value() < barra.maximum()) ++barra_en_medio;
    });
    mira.start(0); // at every turn of the windows
    const QString fichero = exportar_grid_excel(&grid, &barra, 0, 1, QStringLiteral("Listado"));
    mira.stop();
    ASSERT_FALSE(fichero.isEmpty()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(grid.filas(), kFilas);
    EXPECT_GE(a_medio_leer, 2) << "the rest of the list was read at once";
    EXPECT_GE(barra_en_medio, 1) << "the bar did not move with the rows written";
}

// A cell whose text the worker reads while it writes the rows: it stops the worker there,
// half way through its rows, until the screens' side has looked at the bar.
struct CeldaQueDetiene {};
Detencion detencion;

// The bar of the export, on the screen's own or in the loading window, stands between its
// start and its end while the worker is half way through the rows: it moves with the rows
// written, not only at the end.
TEST_F(HojaCalculo, LaBarraDeLaExportacionSeMueveConLasFilasEscritas)
{
    static const bool registrado = QMetaType::registerConverter<CeldaQueDetiene, QString>([](const CeldaQueDetiene&) {
        detencion.detener();
        return QStringLiteral("celda");
    });
    ASSERT_TRUE(registrado);
    constexpr int kFilas = 10, kDetenida = 6;
    QVector<QVariantList> filas{{QStringLiteral("Nombre")}};
    for (int i = 1; i < kFilas; ++i)
        filas.push_back({i == kDetenida ? QVariant::fromValue(CeldaQueDetiene{}) : QVariant(QStringLiteral("Fila"))});
    for (const bool propia : {true, false}) {
        SCOPED_TRACE(propia ? "the screen's bar" : "the loading window's bar");
        detencion.reiniciar();
        QProgressBar barra;
        int valor = -1, maximo = -1;
        QTimer mira;
        vigilar_durante_esperas(&mira);
        QObject::connect(&mira, &QTimer::timeout, [&] {
            if (!detencion.mostrado()) return;
            const QProgressBar* vista = &barra;
            if (!propia) vista = ventana_cargando() ? ventana_cargando()->ProgressBar1 : nullptr;
            if (vista) {
                valor = vista->value();
                maximo = vista->maximum();
            }
            detencion.soltar();
        });
        mira.start(1);
        const QString fichero = exportar_filas_excel(filas, QStringLiteral("Listado"), propia ? &barra : nullptr);
        mira.stop();
        ASSERT_FALSE(fichero.isEmpty()) << mensajes.textos().join(u'|').toStdString();
        EXPECT_EQ(maximo, kFilas);
        EXPECT_GT(valor, 0) << "the bar did not move with the rows written";
        EXPECT_LT(valor, kFilas) << "the bar ran ahead of the rows written";
        EXPECT_EQ(celdas(fichero)[QStringLiteral("A%1").arg(kDetenida + 1)].valor, QStringLiteral("celda"));
    }
}

// A year column goes as numbers (as a typed year reads), every other text as shown.
TEST_F(HojaCalculo, ElAnioDeUnListadoVaComoNumero)
{
    QTableWidget grid(2, 3);
    grid.setHorizontalHeaderLabels({QStringLiteral("Referencia"), QStringLiteral("Mes"), QStringLiteral("Año")});
    const char* textos[2][3] = {{"007", "Marzo", "2021"}, {"R-2", "Abril", "O'21"}};
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 3; ++c) grid.setItem(f, c, new QTableWidgetItem(QString::fromUtf8(textos[f][c])));
    const auto k = celdas(exportar_grid_excel(&grid, nullptr, 0, 2, QStringLiteral("Recibos")));
    EXPECT_EQ(k["C2"].tipo, QString());
    EXPECT_EQ(k["C2"].valor, QStringLiteral("2021"));
    EXPECT_EQ(k["C3"].tipo, QStringLiteral("s")); // not a year: a text as shown
    EXPECT_EQ(k["A2"].valor, QStringLiteral("007"));
}

// Where the desktop cannot open the sheet, the user is told where it is, and it stays there.
TEST_F(HojaCalculo, UnaHojaQueElEscritorioNoAbreSeConservaYSeDiceDonde)
{
    QTableWidget grid(1, 2);
    grid.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    escritorio.resultado = false;
    const QString fichero = exportar_grid_excel(&grid, nullptr, 0, 1, QStringLiteral("Listado"));
    ASSERT_FALSE(fichero.isEmpty());
    EXPECT_TRUE(QFile::exists(fichero));
    EXPECT_TRUE(fichero.startsWith(ruta(QStringLiteral("Exportaciones/")))) << fichero.toStdString();
    ASSERT_EQ(mensajes.textos().size(), 1);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error: ")))
        << mensajes.visto(0).texto.toStdString();
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QDir::toNativeSeparators(fichero)))
        << mensajes.visto(0).texto.toStdString();
    // A second export of the same moment gets a name of its own.
    EXPECT_NE(exportar_grid_excel(&grid, nullptr, 0, 1, QStringLiteral("Listado")), fichero);
}

// A sheet that cannot be written is reported, and nothing is left behind.
TEST_F(HojaCalculo, UnaHojaQueNoSePuedeEscribirSeAvisaYNoQuedaNada)
{
    escribir_fichero(QStringLiteral("Exportaciones"), "no es una carpeta");
    QTableWidget grid(1, 1);
    EXPECT_TRUE(exportar_grid_excel(&grid, nullptr, 0, 0, QStringLiteral("Listado")).isEmpty());
    ASSERT_EQ(mensajes.textos().size(), 1);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error: ")))
        << mensajes.visto(0).texto.toStdString();
    EXPECT_TRUE(escritorio.abiertos.isEmpty());
}

TEST_F(HojaCalculo, TheListPageShowsTheRangeEscapedAndGivesTheScreenBack)
{
    QTableWidget grid(1, 4);
    grid.setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("Cliente"), QStringLiteral("Importe"), QStringLiteral("Plantilla")});
    const char* textos[] = {"7", "Ana & <Bea>", "450,5 €", "P.doc"};
    for (int c = 0; c < 4; ++c) grid.setItem(0, c, new QTableWidgetItem(QString::fromUtf8(textos[c])));
    QWidget pantalla;
    QProgressBar barra(&pantalla);
    bool habilitada_al_mostrar = true;
    modal.pasos.push_back([&](QDialog&) {
        habilitada_al_mostrar = pantalla.isEnabled();
        return 0;
    });
    escribir_pagina_listado(&grid, &barra, QStringLiteral("Listado de Recibos / Facturas a Clientes"), 1, 2, &pantalla);
    const QString html = QString::fromUtf8(leer_fichero(QStringLiteral("visor.html")));
    EXPECT_TRUE(html.contains(QLatin1String("Listado de Recibos / Facturas a Clientes")));
    EXPECT_TRUE(html.contains(QLatin1String("Ana &amp; &lt;Bea&gt;")));
    EXPECT_TRUE(html.contains(QLatin1String("<strong>Cliente</strong>")));
    EXPECT_FALSE(html.contains(QLatin1String("P.doc")));
    EXPECT_FALSE(html.contains(QLatin1String(">ID<")));
    EXPECT_FALSE(habilitada_al_mostrar);
    EXPECT_TRUE(pantalla.isEnabled());
    EXPECT_TRUE(barra.isHidden());
    ASSERT_EQ(modal.abiertas.size(), 1u);
    EXPECT_TRUE(modal.abiertas[0].clase.contains(QLatin1String("Visor")));
}

} // namespace
