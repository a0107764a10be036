// The banded report engine: bands and data, growing text, hidden controls,
// pagination with repeated page headers, run-time settings, the preview seam and
// the PDF a reader sees.

#include "core/informes.h"
#include "core/pantalla_retenida.h"
#include "core/registro_paradas.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "support/entorno.h"
#include "support/hoja_pdf.h"
#include "support/vigia.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QImage>
#include <QPageRanges>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>
#include <utility>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class Informes : public EntornoPrueba {
protected:
    // n rentals with amounts and dates; returns them as flat data.
    Consulta alquileres(int n)
    {
        for (int k = 1; k <= n; ++k)
            conexion().insertar(QStringLiteral("alquilados"), {{"id_casa", k},
                                                               {"modo", QStringLiteral("Modo %1").arg(k)},
                                                               {"importe", 1000.0 * k + 234.5},
                                                               {"fecha_desde", QDate(2026, 1, k % 28 + 1)}});
        return abrir_consulta(QStringLiteral("select * from alquilados order by id"));
    }

    // A small list: a title, a page header, one line per row, a page footer with the page.
    static Informe lista(const DatosInforme& datos)
    {
        Informe i(QStringLiteral("Prueba"), QStringLiteral("Lista de prueba"));
        i.momento = QDateTime(QDate(2026, 12, 14), QTime(10, 30));
        i.cabecera_informe().nombre = QStringLiteral("Cabecera");
        i.cabecera_informe().alto = 600;
        i.cabecera_informe().etiqueta(QStringLiteral("Titulo"), QStringLiteral("LISTA %D"), 0, 0, 8000, 300);
        i.cabecera_pagina().nombre = QStringLiteral("CabeceraPagina");
        i.cabecera_pagina().alto = 300;
        i.cabecera_pagina().etiqueta(QStringLiteral("Col"), QStringLiteral("Modo"), 0, 0, 2000, 255);
        i.detalle().nombre = QStringLiteral("Detalle");
        i.detalle().alto = 300;
        i.detalle().campo(QStringLiteral("Modo"), QStringLiteral("modo"), 0, 0, 2000, 255);
        i.detalle()
            .campo(QStringLiteral("Importe"), QStringLiteral("importe"), 2000, 0, 2000, 255)
            .con_formato(QStringLiteral("#.##0,00"))
            .a_la_derecha();
        i.detalle().campo(QStringLiteral("Desde"), QStringLiteral("fecha_desde"), 4500, 0, 2000, 255);
        i.pie_pagina().nombre = QStringLiteral("Pie");
        i.pie_pagina().alto = 300;
        i.pie_pagina().etiqueta(QStringLiteral("Pagina"), QStringLiteral("Página %p de %P"), 0, 0, 3000, 255);
        i.datos = datos;
        return i;
    }

    // The list over n rentals, of many sheets.
    Informe informe_largo(int n)
    {
        ejecutar_sql(QStringLiteral("with recursive n(k) as (select 1 union all select k + 1 from n where k < %1) "
                                    "insert into alquilados (id_casa, modo, importe, fecha_desde) "
                                    "select k, 'Modo ' || k, 1000.0 * k, '2026-01-01' from n")
                         .arg(n));
        return lista(abrir_consulta(QStringLiteral("select * from alquilados order by id")));
    }

    static QString pdfinfo(const QString& ruta)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {ruta});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST(FormatoInformes, ValoresComoSeImprimen)
{
    struct Caso {
        QVariant valor;
        const char* formato;
        const char* esperado;
    };
    const Caso casos[] = {
        {1234.5, "#.##0,00", "1.234,50"},
        {0.0, "#.##0,00", "0,00"},
        {-1234567.891, "#.##0,00", "-1.234.567,89"},
        {999.999, "#.##0,00", "1.000,00"},
        {-0.001, "#.##0,00", "0,00"},
        {1500, "#.##0", "1.500"},
        {QStringLiteral("1500"), "#.##0", "1.500"},
        {QStringLiteral("no es"), "#.##0", "no es"},
        {577.5, "", "577,5"},
        {1250.0, "", "1250"},
        {qlonglong(3), "", "3"},
        {QStringLiteral("2026-03-05"), "", "05/03/2026"},
        {QStringLiteral("2026-03-05 08:09:10"), "", "05/03/2026 08:09:10"},
        {QStringLiteral("2026-03-05"), "dd/mm/yyyy", "05/03/2026"},
        {QDate(2026, 12, 14), "fecha larga", "lunes, 14 de diciembre de 2026"},
        {QStringLiteral("Calle Mayor"), "", "Calle Mayor"},
        {QVariant(), "#.##0,00", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(formatear_valor(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString() << " " << c.formato;
}

TEST_F(Informes, LosCodigosDeLasEtiquetas)
{
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Fecha: %d", "Fecha: 14/12/2026"},
        {"%D", "lunes, 14 de diciembre de 2026"},
        {"%t", "10:30"},
        {"%i", "Lista de prueba"},
        {"Página %p de %P", "Página 1 de 1"},
        {"100%% y 5%", "100% y 5%"},
        {"% COMISION MENSUAL:", "% COMISION MENSUAL:"},
        {"%x", "%x"},
    };
    for (const Caso& c : casos) {
        Informe i(QStringLiteral("Codigos"), QStringLiteral("Lista de prueba"));
        i.momento = QDateTime(QDate(2026, 12, 14), QTime(10, 30));
        i.cabecera_informe().alto = 300;
        i.cabecera_informe().etiqueta(QStringLiteral("E"), QString::fromUtf8(c.texto), 0, 0, 8000, 255);
        EXPECT_EQ(i.maquetar().textos(), QStringList{QString::fromUtf8(c.esperado)}) << c.texto;
    }
}

TEST_F(Informes, UnaLineaPorFilaEnOrdenConSusFormatos)
{
    const Maquetacion m = lista(alquileres(3)).maquetar();
    EXPECT_EQ(m.paginas, 1);
    EXPECT_EQ(m.textos(), (QStringList{QStringLiteral("LISTA lunes, 14 de diciembre de 2026"), "Modo", "Modo 1",
                                       "1.234,50", "02/01/2026", "Modo 2", "2.234,50", "03/01/2026", "Modo 3",
                                       "3.234,50", "04/01/2026", QStringLiteral("Página 1 de 1")}));
    // Each detail band lies below the previous one, at the report's left margin.
    const auto modos = m.buscar(QStringLiteral("modo"));
    ASSERT_EQ(modos.size(), 3);
    EXPECT_EQ(modos[0]->caja.left(), 1440);
    EXPECT_EQ(modos[0]->caja.top(), 1440 + 600 + 300);
    EXPECT_EQ(modos[1]->caja.top() - modos[0]->caja.top(), 300);
}

// A stored text holding separators (CR LF, a line separator, a tab, the NUL of a row
// written by another program): a one-line frame prints every word on its line, a
// blank between them; a growing frame starts a line at each line break and prints a
// tab or a NUL as a blank. No control character reaches the page as a glyph.
TEST_F(Informes, LosSeparadoresDeUnTextoGuardadoSeImprimenComoBlancos)
{
    const QString texto = QStringLiteral("Uno\r\nDos") + QChar(0x2028) + QStringLiteral("Tres\tCuatro") + QChar(0)
                          + QStringLiteral("Cinco");
    Informe i;
    i.cabecera_informe().alto = 3000;
    i.cabecera_informe().etiqueta(QStringLiteral("Linea"), texto, 0, 0, 9000, 270);
    i.cabecera_informe().etiqueta(QStringLiteral("Crece"), texto, 0, 500, 9000, 270).que_crece();
    const Maquetacion m = i.maquetar();
    const auto lineas = [&m](const QString& nombre) {
        QStringList r;
        for (const Pieza* p : m.buscar(nombre))
            for (const LineaColocada& l : p->lineas) r << l.texto;
        return r;
    };
    EXPECT_EQ(lineas(QStringLiteral("Linea")), QStringList{"Uno Dos Tres Cuatro Cinco"});
    EXPECT_EQ(lineas(QStringLiteral("Crece")), (QStringList{"Uno", "Dos", "Tres Cuatro Cinco"}));
}

TEST_F(Informes, ElPdfMuestraLoQueVeElLectorConElTituloDeLaVentana)
{
    ASSERT_TRUE(lista(alquileres(2)).mostrar());
    ASSERT_EQ(impresion.pdfs.size(), 1);
    EXPECT_EQ(impresion.titulos, QStringList{QStringLiteral("Lista de prueba")});
    const QString texto = texto_pdf(impresion.pdfs[0]);
    const QStringList esperado = {QStringLiteral("LISTA lunes, 14 de diciembre de 2026"),
                                  "Modo 1",
                                  "1.234,50",
                                  "Modo 2",
                                  "2.234,50",
                                  QStringLiteral("Página 1 de 1")};
    qsizetype desde = 0;
    for (const QString& t : esperado) {
        const qsizetype i = texto.indexOf(t, desde);
        EXPECT_GE(i, 0) << t.toStdString() << "\n" << texto.toStdString();
        if (i >= 0) desde = i + t.size();
    }
    EXPECT_EQ(paginas_pdf(impresion.pdfs[0]), 1);
}

// A report of many rows is laid out beside the windows, which keep turning meanwhile,
// before it is shown or printed whole.
TEST_F(Informes, UnInformeLargoSeMaquetaMientrasLasVentanasSiguen)
{
    const Informe informe = informe_largo(3000);
    const int paginas = informe.maquetar().paginas;
    ASSERT_GT(paginas, 50);
    const std::pair<const char*, std::function<bool()>> salidas[] = {
        {"preview", [&] { return informe.mostrar(); }},
        {"print", [&] { return informe.imprimir(); }},
    };
    for (const auto& [que, sacar] : salidas) {
        SCOPED_TRACE(que);
        int turnos_con_trabajo = 0;
        QTimer turnos;
        vigilar_durante_esperas(&turnos);
        QObject::connect(&turnos, &QTimer::timeout, [&] { turnos_con_trabajo += trabajo_aparte_en_curso(); });
        turnos.start(0);
        ASSERT_TRUE(sacar());
        turnos.stop();
        EXPECT_GT(turnos_con_trabajo, 0) << "the report was laid out on the windows' thread";
        EXPECT_EQ(paginas_pdf(impresion.pdfs.last()), paginas);
    }
}

// The numbers that `patron` (one capture) finds in `texto`.
std::set<int> numeros(const QString& texto, const QString& patron)
{
    std::set<int> r;
    for (const QRegularExpressionMatch& m : QRegularExpression(patron).globalMatch(texto))
        r.insert(m.captured(1).toInt());
    return r;
}

std::set<int> de_uno_a(int n)
{
    std::set<int> r;
    for (int k = 1; k <= n; ++k) r.insert(k);
    return r;
}

// A print service that hands the test double's printer to the painting and tells while
// the painting runs.
class ImpresionVigilada : public ServicioImpresion {
public:
    explicit ImpresionVigilada(ServicioImpresion& doble) : doble_(doble) {}
    bool pintando = false;

    bool imprimir(QWidget* padre, const QString& titulo, const PintarPaginas& pintar,
                  QPageLayout::Orientation orientacion, int hojas) override
    {
        return doble_.imprimir(padre, titulo, vigilar(pintar), orientacion, hojas);
    }
    bool vista_previa(QWidget* padre, const QString& titulo, const PintarPaginas& pintar,
                      QPageLayout::Orientation orientacion) override
    {
        return doble_.vista_previa(padre, titulo, vigilar(pintar), orientacion);
    }
    PintarPaginas vigilar(const PintarPaginas& pintar)
    {
        return [this, pintar](QPrinter& impresora) {
            pintando = true;
            const bool bien = pintar(impresora);
            pintando = false;
            return bien;
        };
    }

private:
    ServicioImpresion& doble_;
};

// Its sheets are painted beside the windows too (a PDF file or a printer's spool
// written, a preview's sheets recorded), the windows turning meanwhile, and the PDF
// holds every sheet with all its text.
TEST_F(Informes, UnInformeLargoSePintaMientrasLasVentanasSiguen)
{
    const int filas = 3000;
    const Informe informe = informe_largo(filas);
    const int paginas = informe.maquetar().paginas;
    ASSERT_GT(paginas, 50);
    ImpresionVigilada vigilada(impresion);
    usar_servicio_impresion(&vigilada);
    const std::pair<const char*, std::function<bool()>> salidas[] = {
        {"preview", [&] { return informe.mostrar(); }},
        {"print", [&] { return informe.imprimir(); }},
    };
    for (const auto& [que, sacar] : salidas) {
        SCOPED_TRACE(que);
        int turnos_pintando = 0;
        QTimer turnos;
        vigilar_durante_esperas(&turnos);
        QObject::connect(&turnos, &QTimer::timeout, [&] { turnos_pintando += vigilada.pintando; });
        turnos.start(0);
        ASSERT_TRUE(sacar());
        turnos.stop();
        EXPECT_GT(turnos_pintando, 0) << "the sheets were painted on the windows' thread";
        const QString pdf = impresion.pdfs.last();
        EXPECT_EQ(paginas_pdf(pdf), paginas);
        const QString texto = texto_pdf(pdf);
        EXPECT_EQ(numeros(texto, QStringLiteral("Modo (\\d+)")), de_uno_a(filas));
        EXPECT_EQ(numeros(texto, QStringLiteral("Página (\\d+) de %1").arg(paginas)), de_uno_a(paginas));
    }
    usar_servicio_impresion(&impresion);
}

// Counts the paintings of a widget while `durante` tells true.
class PinturasDurante : public QObject {
public:
    PinturasDurante(QWidget* w, const bool& durante) : vision(w), durante_(durante) { w->installEventFilter(this); }
    QWidget* vision;
    int pinturas = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && durante_) ++pinturas;
        return QObject::eventFilter(o, e);
    }

private:
    const bool& durante_;
};

// The real preview of a long report: its sheets are painted beside the windows when it
// opens and again when the user turns the paper inside it. While they are painted anew,
// the sheets it showed are gone (Qt's preview frees them as the painting begins): the
// windows turn and repaint meanwhile, but nothing paints the preview's sheets until the
// new ones are in.
TEST_F(Informes, LaVistaPreviaRehechaNoPintaLasHojasQueSeRehacen)
{
    const Informe informe = informe_largo(3000);
    const Maquetacion m = informe.maquetar();
    ASSERT_GT(m.paginas, 50);
    usar_servicio_impresion(nullptr);
    bool pintando = false;
    int generaciones = 0;
    const auto pintar = [&](QPrinter& impresora) {
        pintando = true;
        const bool bien = informe.pintar(impresora, m);
        pintando = false;
        ++generaciones;
        return bien;
    };
    QVector<int> turnos_pintando(2, 0);
    QVector<int> hojas_mostradas;
    int pinturas_rehaciendo = -1;
    std::unique_ptr<PinturasDurante> pinturas;
    int pedido_tras = -1; // the paper turned after that many paintings, its own not done yet
    QTimer turnos;
    vigilar_durante_esperas(&turnos);
    QObject::connect(&turnos, &QTimer::timeout, [&] {
        if (pintando) {
            if (generaciones < 2) ++turnos_pintando[generaciones];
            // What the window system asks when a window is uncovered, meanwhile.
            // What the window system asks when a window is uncovered or resized, meanwhile,
            // and a picture of it taken.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) w->repaint();
            if (pinturas) {
                pinturas->vision->update();
                pinturas->vision->repaint();
                QWidget* vista = pinturas->vision->window();
                vista->resize(vista->size() + QSize(1, 1));
                vista->grab();
            }
            return;
        }
        auto* vista = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!vista || !vista->isVisible() || generaciones == pedido_tras) return;
        auto* hojas = vista->findChild<QPrintPreviewWidget*>();
        hojas_mostradas << hojas->pageCount();
        if (generaciones == 1) {
            QWidget* vision = hojas->findChild<QGraphicsView*>()->viewport();
            pinturas = std::make_unique<PinturasDurante>(vision, pintando);
            pedido_tras = generaciones;
            // The user turns the paper, once this turn is over.
            QTimer::singleShot(0, hojas, &QPrintPreviewWidget::setLandscapeOrientation);
        } else {
            pinturas_rehaciendo = pinturas->pinturas;
            vista->reject();
        }
    });
    turnos.start(0);
    {
        const Vigia vigia("La vista previa", 120);
        EXPECT_TRUE(velmora::impresion().vista_previa(nullptr, informe.titulo, pintar));
    }
    turnos.stop();
    usar_servicio_impresion(&impresion);
    EXPECT_EQ(generaciones, 2);
    EXPECT_GT(turnos_pintando[0], 0) << "the sheets were painted on the windows' thread";
    EXPECT_GT(turnos_pintando[1], 0) << "the sheets were painted anew on the windows' thread";
    EXPECT_EQ(pinturas_rehaciendo, 0) << "the preview painted sheets that were being made anew";
    EXPECT_EQ(hojas_mostradas, QVector<int>({m.paginas, m.paginas}));
}

// The printer behind a preview or a print dialog is set up beside the windows (the print
// system's plugin loaded, the print server asked for the default printer), with the
// program's own check of the windows' thread on.
TEST_F(Informes, LaImpresoraSePreparaFueraDelHiloDeLasVentanas)
{
    usar_servicio_impresion(nullptr);
    int pintadas = 0;
    const PintarPaginas pintar = [&](QPrinter&) {
        ++pintadas;
        return true;
    };
    const std::pair<const char*, std::function<void()>> salidas[] = {
        {"preview", [&] { velmora::impresion().vista_previa(nullptr, QStringLiteral("Prueba"), pintar); }},
        {"print", [&] { velmora::impresion().imprimir(nullptr, QStringLiteral("Prueba"), pintar); }},
    };
    for (const auto& [que, sacar] : salidas) {
        SCOPED_TRACE(que);
        int dialogos = 0;
        QTimer cerrar;
        QObject::connect(&cerrar, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                ++dialogos;
                d->reject();
            }
        });
        cerrar.start(0);
        QStringList disco;
        vigilar_disco([&](const QString& l) { disco << l; });
        {
            const Vigia vigia("La impresión", 60);
            sacar();
        }
        dejar_de_vigilar_disco();
        cerrar.stop();
        EXPECT_EQ(dialogos, 1);
        EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
    }
    usar_servicio_impresion(&impresion);
    EXPECT_EQ(pintadas, 1) << "the preview painted its sheets once";
}

TEST_F(Informes, UnSaltoDePaginaRepiteLaCabeceraYElPieDePagina)
{
    // A4 portrait, margins 1440: 13958 twips for everything; 40 rows of 300 do not fit.
    const int filas = 60;
    Informe i = lista(alquileres(filas));
    const Maquetacion m = i.maquetar();
    ASSERT_GE(m.paginas, 2);
    for (int p = 1; p <= m.paginas; ++p) {
        const QStringList t = m.textos(p);
        EXPECT_EQ(t.value(p == 1 ? 1 : 0), QStringLiteral("Modo")) << "página " << p;
        EXPECT_EQ(t.last(), QStringLiteral("Página %1 de %2").arg(p).arg(m.paginas));
    }
    EXPECT_EQ(m.textos(1).first(), QStringLiteral("LISTA lunes, 14 de diciembre de 2026"));
    EXPECT_FALSE(m.textos(2).contains(QStringLiteral("LISTA lunes, 14 de diciembre de 2026")));
    // No band crosses the page footer, and every row printed once.
    const QSizeF papel = m.papel;
    for (const Pieza* p : m.buscar(QStringLiteral("Modo"))) EXPECT_LE(p->caja.bottom(), papel.height() - 1440 - 300);
    EXPECT_EQ(m.buscar(QStringLiteral("Modo")).size(), filas);

    ASSERT_TRUE(i.mostrar());
    EXPECT_EQ(paginas_pdf(impresion.pdfs[0]), m.paginas);
    const QString texto = texto_pdf(impresion.pdfs[0]);
    int cabeceras = 0;
    for (const QString& linea : texto.split(u'\n'))
        if (linea.trimmed() == QLatin1String("Modo")) ++cabeceras;
    EXPECT_EQ(cabeceras, m.paginas) << texto.toStdString();
}

TEST_F(Informes, UnTextoQueCreceEmpujaLoQueVieneDetras)
{
    const QString largo = QStringLiteral("palabra ").repeated(200);
    conexion().insertar(QStringLiteral("alquilados"), {{"modo", largo}, {"importe", 1.0}});
    conexion().insertar(QStringLiteral("alquilados"), {{"modo", QStringLiteral("corto")}, {"importe", 2.0}});
    Informe i(QStringLiteral("Crece"));
    i.detalle().alto = 800;
    i.detalle().campo(QStringLiteral("Texto"), QStringLiteral("modo"), 0, 100, 3000, 255).que_crece();
    i.detalle().campo(QStringLiteral("Debajo"), QStringLiteral("importe"), 0, 500, 3000, 255);
    i.detalle().campo(QStringLiteral("AlLado"), QStringLiteral("importe"), 3500, 100, 1000, 255);
    i.datos = abrir_consulta(QStringLiteral("select * from alquilados order by id"));
    const Maquetacion m = i.maquetar();

    const auto texto = m.buscar(QStringLiteral("Texto"));
    const auto debajo = m.buscar(QStringLiteral("Debajo"));
    const auto al_lado = m.buscar(QStringLiteral("AlLado"));
    ASSERT_EQ(texto.size(), 2);
    ASSERT_EQ(debajo.size(), 2);
    const qreal crecido = texto[0]->caja.height() - 255;
    EXPECT_GT(crecido, 1000);
    EXPECT_GT(texto[0]->lineas.size(), 10);
    EXPECT_TRUE(texto[0]->texto().contains(QStringLiteral("palabra")));
    // What lies below moves down by the growth; what lies beside stays.
    EXPECT_DOUBLE_EQ(debajo[0]->caja.top(), texto[0]->caja.top() - 100 + 500 + crecido);
    EXPECT_DOUBLE_EQ(al_lado[0]->caja.top(), texto[0]->caja.top());
    // The band grew too: the next row starts after it.
    EXPECT_DOUBLE_EQ(texto[1]->caja.top() - texto[0]->caja.top(), 800 + crecido);
    // A short text keeps the control's height.
    EXPECT_EQ(texto[1]->caja.height(), 255);
    EXPECT_DOUBLE_EQ(debajo[1]->caja.top() - texto[1]->caja.top(), 400);
}

// A band whose text grows taller than a page goes on over the next pages: every word
// prints once, in order, within the pages' bodies under their headers, and what lies
// below the text in its band, and the next band, follow its end.
TEST_F(Informes, UnaBandaMasAltaQueUnaPaginaSigueEnteraEnLasSiguientes)
{
    const QStringList palabras = palabras_distintas(u'w', 3000);
    conexion().insertar(QStringLiteral("alquilados"), {{"modo", palabras.join(u' ')}, {"importe", 1.0}});
    conexion().insertar(QStringLiteral("alquilados"), {{"modo", QStringLiteral("corto")}, {"importe", 2.0}});
    Informe i(QStringLiteral("Crece"));
    i.cabecera_pagina().alto = 400;
    i.cabecera_pagina().etiqueta(QStringLiteral("Cabecera"), QStringLiteral("CABECERA"), 0, 0, 3000, 255);
    i.pie_pagina().alto = 400;
    i.pie_pagina().etiqueta(QStringLiteral("Pie"), QStringLiteral("Página %p de %P"), 0, 100, 3000, 255);
    i.detalle().alto = 1200;
    i.detalle().etiqueta(QStringLiteral("Titulo"), QStringLiteral("INVENTARIO"), 0, 0, 3000, 255);
    i.detalle().campo(QStringLiteral("Texto"), QStringLiteral("modo"), 0, 300, 9000, 255).que_crece();
    i.detalle().rectangulo(QStringLiteral("Recuadro"), 0, 700, 9000, 200);
    i.detalle().etiqueta(QStringLiteral("Firma"), QStringLiteral("Firma Conforme:"), 0, 900, 3000, 255);
    i.datos = abrir_consulta(QStringLiteral("select * from alquilados order by id"));
    const Maquetacion m = i.maquetar();
    EXPECT_GE(m.paginas, 3);
    ASSERT_TRUE(i.mostrar());
    const DocumentoPdf pdf = leer_pdf(impresion.pdfs.last());
    ASSERT_EQ(pdf.hojas, m.paginas);
    EXPECT_EQ(diferencia(pdf.palabras_de(u'w'), palabras), "");
    // Between each page's header and its footer (20 twips to the point).
    const qreal arriba = (i.pagina.margen_arriba + 400) / 20.0;
    const qreal abajo = (i.pagina.papel().height() - i.pagina.margen_abajo - 400) / 20.0;
    for (const PalabraPdf& p : pdf.palabras)
        if (p.texto.startsWith(u'w')) {
            EXPECT_GE(p.caja.top(), arriba - 1) << p.texto.toStdString();
            EXPECT_LE(p.caja.bottom(), abajo + 1) << p.texto.toStdString();
        }
    for (int h = 1; h <= pdf.hojas; ++h) {
        EXPECT_EQ(pdf.con(QStringLiteral("CABECERA"), h).size(), 1) << h;
        EXPECT_EQ(pdf.con(QStringLiteral("Página %1 de %2").arg(h).arg(m.paginas), h).size(), 1) << h;
    }
    // The signature follows the last word, and the short row follows it.
    const PalabraPdf* ultima = pdf.palabra(palabras.last());
    const QVector<LineaPdf> firmas = pdf.con(QStringLiteral("Firma Conforme:"));
    const QVector<LineaPdf> corto = pdf.con(QStringLiteral("corto"));
    ASSERT_TRUE(ultima);
    ASSERT_EQ(firmas.size(), 2);
    ASSERT_EQ(corto.size(), 1);
    EXPECT_TRUE(firmas[0].hoja > ultima->hoja
                || (firmas[0].hoja == ultima->hoja && firmas[0].caja.top() > ultima->caja.bottom()));
    EXPECT_TRUE(corto[0].hoja > firmas[0].hoja
                || (corto[0].hoja == firmas[0].hoja && corto[0].caja.top() > firmas[0].caja.bottom()));
}

TEST_F(Informes, UnTextoQueNoCreceSeQuedaEnSuMarco)
{
    // The line pitch of the report's font, from a text that grows.
    Informe medida;
    medida.cabecera_informe().alto = 1000;
    medida.cabecera_informe().etiqueta(QStringLiteral("Tres"), QStringLiteral("a\nb\nc"), 0, 0, 3000, 100).que_crece();
    const Maquetacion mm = medida.maquetar();
    const auto tres = mm.buscar(QStringLiteral("Tres"));
    ASSERT_EQ(tres.size(), 1);
    ASSERT_EQ(tres[0]->lineas.size(), 3);
    const qreal paso = tres[0]->lineas[1].origen.y() - tres[0]->lineas[0].origen.y();
    ASSERT_GT(paso, 100);

    // Frame height -> lines shown: a one-line frame keeps the text on one line, cut at
    // its edge; a taller frame wraps (long words anywhere) and shows what fits.
    struct Caso {
        int alto;
        int lineas;
    };
    const int dos = int(2 * paso) + 10, cuatro = int(4 * paso) + 10;
    for (const Caso& c : {Caso{270, 1}, Caso{dos, 2}, Caso{cuatro, 4}}) {
        Informe i;
        i.cabecera_informe().alto = 2000;
        i.cabecera_informe().etiqueta(QStringLiteral("Rayas"), QString(600, u'_'), 0, 0, 3000, c.alto);
        const Maquetacion m = i.maquetar();
        const auto p = m.buscar(QStringLiteral("Rayas"));
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0]->caja.height(), c.alto);
        EXPECT_EQ(p[0]->lineas.size(), c.lineas) << c.alto;
        EXPECT_LE(p[0]->lineas[0].ancho, 3000.5);
        if (c.lineas == 1) {
            EXPECT_GT(p[0]->texto().size(), 10);
            EXPECT_LT(p[0]->texto().size(), 600);
        }
    }
}

TEST_F(Informes, CadaTextoSeAlineaDentroDeSuMarco)
{
    // One-line frames (255), wrapping frames (1000) and growing ones, in each alignment:
    // every line has its width, starts where its alignment puts it and has its baseline
    // inside the frame.
    struct Caso {
        Alineacion al;
        int alto;
        bool crece;
    };
    for (const Caso& c : {Caso{Alineacion::Izquierda, 255, false}, Caso{Alineacion::Centro, 255, false},
                          Caso{Alineacion::Derecha, 255, false}, Caso{Alineacion::Centro, 1000, false},
                          Caso{Alineacion::Derecha, 1000, false}, Caso{Alineacion::Centro, 255, true}}) {
        Informe i;
        i.cabecera_informe().alto = 2000;
        i.cabecera_informe()
            .etiqueta(QStringLiteral("T"), QStringLiteral("Habitaciones"), 500, 300, 4000, c.alto)
            .alinear(c.al)
            .que_crece(c.crece);
        const Maquetacion m = i.maquetar();
        const auto p = m.buscar(QStringLiteral("T"));
        ASSERT_EQ(p.size(), 1);
        ASSERT_EQ(p[0]->lineas.size(), 1);
        const LineaColocada& l = p[0]->lineas[0];
        const QRectF& caja = p[0]->caja;
        const std::string caso = std::to_string(int(c.al)) + " " + std::to_string(c.alto);
        EXPECT_GT(l.ancho, 300) << caso;
        EXPECT_LT(l.ancho, 4000) << caso;
        EXPECT_GT(l.origen.y(), caja.top() + 100) << caso;
        EXPECT_LE(l.origen.y(), caja.bottom()) << caso;
        const qreal izquierda = l.origen.x() - caja.left(), derecha = caja.right() - l.origen.x() - l.ancho;
        EXPECT_GE(izquierda, -0.5) << caso;
        EXPECT_GE(derecha, -0.5) << caso;
        if (c.al == Alineacion::Izquierda) {
            EXPECT_NEAR(izquierda, 0, 0.5) << caso;
        }
        if (c.al == Alineacion::Centro) {
            EXPECT_NEAR(izquierda, derecha, 1) << caso;
        }
        if (c.al == Alineacion::Derecha) {
            EXPECT_NEAR(derecha, 0, 0.5) << caso;
        }
    }
}

TEST_F(Informes, UnTextoMasAnchoQueSuMarcoSeCortaPorSuFinal)
{
    // A one-line frame too narrow for its text keeps the text's beginning, inside the
    // frame, in every alignment (a centred or right-aligned text used to lose its start).
    const QString nombre = QStringLiteral("Inmobiliaria Costa Brava de Levante Sociedad Limitada");
    for (const Alineacion al : {Alineacion::Izquierda, Alineacion::Centro, Alineacion::Derecha}) {
        SCOPED_TRACE(int(al));
        Informe i;
        i.cabecera_informe().alto = 2000;
        i.cabecera_informe().etiqueta(QStringLiteral("T"), nombre, 500, 300, 2500, 285).alinear(al).fuente =
            Fuente{QStringLiteral("Verdana"), 9, true};
        const Maquetacion m = i.maquetar();
        const auto p = m.buscar(QStringLiteral("T"));
        ASSERT_EQ(p.size(), 1);
        ASSERT_EQ(p[0]->lineas.size(), 1);
        const LineaColocada& l = p[0]->lineas[0];
        EXPECT_TRUE(l.texto.startsWith(QStringLiteral("Inmobiliaria Co"))) << l.texto.toStdString();
        EXPECT_TRUE(nombre.startsWith(l.texto));
        EXPECT_LT(l.texto.size(), nombre.size());
        EXPECT_GE(l.origen.x(), p[0]->caja.left() - 0.5);
        EXPECT_LE(l.origen.x() + l.ancho, p[0]->caja.right() + 0.5);
        EXPECT_FALSE(cabe_en_control(*i.control(QStringLiteral("T")), nombre, i.fuente));
        EXPECT_TRUE(cabe_en_control(*i.control(QStringLiteral("T")), QStringLiteral("Inmobiliaria"), i.fuente));
        ASSERT_TRUE(i.mostrar());
        EXPECT_TRUE(texto_pdf(impresion.pdfs.last()).contains(QStringLiteral("Inmobiliaria Co")));
    }
}

TEST_F(Informes, UnTextoSeRecortaParaQueSuColaQuepa)
{
    // A fixed frame of two lines (and one of one line): the head is cut after a whole
    // word and marked, so that head and tail print whole; a head that fits is kept.
    const qreal paso = QFontMetricsF(fuente_qt(Informe().fuente)).height();
    const QString cola = QStringLiteral(" Precio:  900 €");
    const QString largo = QStringLiteral("Junto al mar, con terraza y vistas, reformado por completo. ").repeated(6);
    struct Caso {
        int alto;
        QString texto;
        bool entero;
    };
    for (const Caso& c :
         {Caso{int(2 * paso) + 10, QStringLiteral("Junto al mar"), true}, Caso{int(2 * paso) + 10, largo, false},
          Caso{255, largo, false}, Caso{255, QString(), true}}) {
        SCOPED_TRACE(c.alto);
        Informe i;
        i.cabecera_informe().alto = 2000;
        const Control& n = i.cabecera_informe().etiqueta(QStringLiteral("N"), QString(), 0, 0, 4000, c.alto);
        const QString cabeza = recortar_para_caber(n, c.texto, cola, i.fuente);
        EXPECT_TRUE(cabe_en_control(n, cabeza + cola, i.fuente)) << cabeza.toStdString();
        if (c.entero) {
            EXPECT_EQ(cabeza, c.texto);
            continue;
        }
        ASSERT_TRUE(cabeza.endsWith(QStringLiteral("...")));
        const QString principio = cabeza.chopped(3);
        EXPECT_TRUE(c.texto.startsWith(principio + u' ')) << cabeza.toStdString();
        // One more word would not fit.
        const qsizetype siguiente = c.texto.indexOf(u' ', principio.size() + 1);
        EXPECT_FALSE(cabe_en_control(n, c.texto.left(siguiente) + QStringLiteral("...") + cola, i.fuente));
        i.poner_texto(QStringLiteral("N"), cabeza + cola);
        EXPECT_TRUE(i.maquetar().buscar(QStringLiteral("N"))[0]->texto().endsWith(cola));
    }
}

TEST_F(Informes, UnControlOcultoNoSeImprimeNiEnElPdf)
{
    Informe i = lista(alquileres(2));
    i.poner_visible(QStringLiteral("IMPORTE"), false);  // names are case blind
    i.poner_visible(QStringLiteral("NoExiste"), false); // a missing name is ignored
    i.poner_texto(QStringLiteral("no_existe"), QStringLiteral("x"));
    i.cargar_imagen(QStringLiteral("no_existe"), QStringLiteral("/nada.jpg"));
    const Maquetacion m = i.maquetar();
    EXPECT_TRUE(m.buscar(QStringLiteral("Importe")).isEmpty());
    EXPECT_EQ(m.buscar(QStringLiteral("Modo")).size(), 2);
    ASSERT_TRUE(i.mostrar());
    const QString texto = texto_pdf(impresion.pdfs[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("Modo 2")));
    EXPECT_FALSE(texto.contains(QStringLiteral("1.234,50")));
}

TEST_F(Informes, TextosVisibilidadEImagenesSePonenAntesDeImprimir)
{
    Informe i = lista(DatosInforme());
    i.detalle().nombre = QStringLiteral("Sección1");
    i.poner_texto(QStringLiteral("titulo"), QStringLiteral("Otro título %i"));
    EXPECT_NE(i.seccion(QStringLiteral("SECCIÓN1")), nullptr);
    EXPECT_EQ(i.control(QStringLiteral("sección1"), QStringLiteral("IMPORTE")), i.control(QStringLiteral("importe")));
    EXPECT_EQ(i.control(QStringLiteral("Cabecera"), QStringLiteral("Importe")), nullptr);

    i.cabecera_informe().imagen(QStringLiteral("Foto"), 5000, 0, 1440, 1440);
    EXPECT_FALSE(i.cargar_imagen(QStringLiteral("Foto"), ruta(QStringLiteral("no_hay.jpg"))));
    EXPECT_TRUE(i.maquetar().buscar(QStringLiteral("Foto")).isEmpty()); // no picture, nothing printed

    QImage roja(96, 48, QImage::Format_RGB32);
    roja.fill(Qt::red);
    ASSERT_TRUE(roja.save(ruta(QStringLiteral("roja.png"))));
    EXPECT_TRUE(i.cargar_imagen(QStringLiteral("FOTO"), ruta(QStringLiteral("roja.png"))));
    const Maquetacion m = i.maquetar();
    EXPECT_EQ(m.textos().first(), QStringLiteral("Otro título Lista de prueba"));
    const auto foto = m.buscar(QStringLiteral("Foto"));
    ASSERT_EQ(foto.size(), 1);
    EXPECT_EQ(foto[0]->caja, QRectF(1440 + 5000, 1440, 1440, 1440));
    // With no rows: headers and footers only.
    EXPECT_TRUE(m.buscar(QStringLiteral("Modo")).isEmpty());
    EXPECT_EQ(m.paginas, 1);
    ASSERT_TRUE(i.mostrar());
    EXPECT_EQ(paginas_pdf(impresion.pdfs[0]), 1);
}

TEST_F(Informes, UnaFichaConFotosRecuadrosYColoresPuestosAlImprimir)
{
    // A one-property sheet: a logo at its own size cut at its frame, a photo stretched
    // to its bordered frame, a small label picture at its own size, a coloured box under
    // its caption, a bound value and a line; colours, pictures and visibility set at run time.
    auto guardar = [&](const QString& nombre, int ancho, int alto, const QColor& color) {
        QImage im(ancho, alto, QImage::Format_RGB32);
        im.fill(color);
        im.setDotsPerMeterX(3780); // 96 dots per inch: 15 twips a dot
        im.setDotsPerMeterY(3780);
        ASSERT_TRUE(im.save(ruta(nombre)));
    };
    guardar(QStringLiteral("logotipo.png"), 600, 300, Qt::green); // 9000 x 4500 twips
    guardar(QStringLiteral("foto1.png"), 40, 30, Qt::red);
    guardar(QStringLiteral("certificado.png"), 20, 10, Qt::blue); // 300 x 150 twips
    escribir_fichero(QStringLiteral("no_es_imagen.jpg"), "esto no es una imagen");
    conexion().insertar(QStringLiteral("casas"), {{"referencia", "REF-7"}});

    Informe i(QStringLiteral("Escaparate_Prueba"), QStringLiteral("Escaparate"));
    i.pagina.margen_izquierdo = 1000;
    i.pagina.margen_derecho = 0;
    i.pagina.margen_arriba = 750;
    i.pagina.margen_abajo = 500;
    i.cabecera_informe().nombre = QStringLiteral("Sección4");
    i.cabecera_informe().alto = 2745;
    i.cabecera_informe().imagen(QStringLiteral("Logotipo"), 5835, 330, 3975, 1695).a_tamano_propio();
    Seccion& d = i.detalle();
    d.nombre = QStringLiteral("Sección1");
    d.alto = 12030;
    d.imagen(QStringLiteral("Imagen_Principal"), 255, 0, 9540, 6660).borde(Qt::black);
    d.imagen(QStringLiteral("Mini_Imagen1"), 210, 0, 4785, 3150).borde(Qt::black);
    d.rectangulo(QStringLiteral("Cuadro1"), 375, 7305, 2175, 375).relleno(QColor(192, 192, 255));
    d.etiqueta(QStringLiteral("Etiqueta1"), QStringLiteral("Referencia"), 375, 7365, 2175, 375)
        .centrado()
        .letra(QStringLiteral("Verdana"), 9, true);
    d.campo(QStringLiteral("Texto1"), QStringLiteral("referencia"), 375, 7710, 2175, 375).centrado();
    d.linea(QStringLiteral("Raya"), 255, 9000, 9540);
    d.imagen(QStringLiteral("Image_Certificado"), 7335, 10215, 2265, 1725).a_tamano_propio();
    i.datos = abrir_consulta(QStringLiteral("select * from casas"));

    EXPECT_TRUE(i.cargar_imagen(QStringLiteral("logotipo"), ruta(QStringLiteral("logotipo.png"))));
    EXPECT_TRUE(i.cargar_imagen(QStringLiteral("IMAGEN_PRINCIPAL"), ruta(QStringLiteral("foto1.png"))));
    i.poner_visible(QStringLiteral("mini_imagen1"), false);
    i.poner_color_fondo(QStringLiteral("cuadro1"), QColor(0, 128, 255));
    i.poner_color_borde(QStringLiteral("cuadro1"), Qt::red);
    i.poner_color_letra(QStringLiteral("texto1"), QColor(128, 0, 0));
    // A file that is no picture: refused, the control keeps what it had (nothing).
    EXPECT_FALSE(i.cargar_imagen(QStringLiteral("Image_Certificado"), ruta(QStringLiteral("no_es_imagen.jpg"))));
    EXPECT_TRUE(i.maquetar().buscar(QStringLiteral("Image_Certificado")).isEmpty());
    EXPECT_TRUE(i.cargar_imagen(QStringLiteral("Image_Certificado"), ruta(QStringLiteral("certificado.png"))));

    const Maquetacion m = i.maquetar();
    EXPECT_EQ(m.paginas, 1);
    EXPECT_TRUE(m.buscar(QStringLiteral("Mini_Imagen1")).isEmpty());
    ASSERT_EQ(m.buscar(QStringLiteral("Texto1")).size(), 1);
    EXPECT_EQ(m.buscar(QStringLiteral("Texto1"))[0]->texto(), QStringLiteral("REF-7"));
    EXPECT_EQ(m.buscar(QStringLiteral("Texto1"))[0]->control.color_letra, QColor(128, 0, 0));
    // The box is painted before the caption that lies on it.
    const auto cuadro = m.buscar(QStringLiteral("Cuadro1")), etiqueta = m.buscar(QStringLiteral("Etiqueta1"));
    ASSERT_EQ(cuadro.size(), 1);
    ASSERT_EQ(etiqueta.size(), 1);
    EXPECT_LT(cuadro[0], etiqueta[0]);
    EXPECT_EQ(cuadro[0]->control.color_fondo, QColor(0, 128, 255));

    // What the page shows, at 72 dots per inch (20 twips a dot).
    ASSERT_TRUE(i.mostrar());
    QProcess p;
    const QString png = ruta(QStringLiteral("ficha"));
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                         QStringLiteral("-singlefile"), impresion.pdfs[0], png});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage pagina(png + QStringLiteral(".png"));
    ASSERT_EQ(pagina.size(), QSize(595, 842));
    auto color = [&](int x_twips, int y_twips) { return pagina.pixelColor(x_twips / 20, y_twips / 20); };
    auto parecido = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
               && std::abs(a.blue() - b.blue()) < 40;
    };
    const int arriba_detalle = 750 + 2745;
    struct Punto {
        const char* que;
        int x, y;
        QColor esperado;
    };
    const Punto puntos[] = {
        {"logo, inside its frame", 1000 + 5835 + 3975 - 100, 750 + 330 + 1695 - 100, Qt::green},
        {"logo, cut at the frame's right", 1000 + 5835 + 3975 + 200, 750 + 330 + 500, Qt::white},
        {"logo, cut at the frame's bottom", 1000 + 5835 + 500, 750 + 330 + 1695 + 200, Qt::white},
        {"photo, stretched to the corner", 1000 + 255 + 9540 - 200, arriba_detalle + 6660 - 200, Qt::red},
        {"photo, middle", 1000 + 255 + 4770, arriba_detalle + 3330, Qt::red},
        {"photo border", 1000 + 255, arriba_detalle + 3330, Qt::black},
        {"box colour set at run time", 1000 + 375 + 60, arriba_detalle + 7305 + 60, QColor(0, 128, 255)},
        {"line", 1000 + 5000, arriba_detalle + 9000, Qt::black},
        {"label picture at its own size", 1000 + 7335 + 100, arriba_detalle + 10215 + 60, Qt::blue},
        {"label picture, rest of its frame", 1000 + 7335 + 1100, arriba_detalle + 10215 + 800, Qt::white},
    };
    for (const Punto& x : puntos)
        EXPECT_TRUE(parecido(color(x.x, x.y), x.esperado)) << x.que << ": " << color(x.x, x.y).name().toStdString();
}

TEST_F(Informes, UnSaltoTrasCadaBloqueDaUnaPaginaPorFila)
{
    Informe i = lista(alquileres(3));
    i.detalle().salto_despues = true;
    const Maquetacion m = i.maquetar();
    ASSERT_EQ(m.paginas, 3);
    for (int p = 1; p <= 3; ++p) {
        const QStringList t = m.textos(p);
        EXPECT_EQ(t.filter(QStringLiteral("Modo ")).size(), 1) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Modo %1").arg(p))) << p;
        EXPECT_EQ(t.last(), QStringLiteral("Página %1 de 3").arg(p));
    }
}

TEST_F(Informes, DatosAgrupadosCabeceraYPiePorPadreDetallePorHijo)
{
    const qint64 a = conexion().insertar(QStringLiteral("casas"), {{"direccion_casa", "Calle A"}}).id;
    const qint64 b = conexion().insertar(QStringLiteral("casas"), {{"direccion_casa", "Calle B"}}).id;
    for (auto [casa, modo] : {std::pair{a, "A1"}, {b, "B1"}, {a, "A2"}, {999, "Z"}})
        conexion().insertar(QStringLiteral("alquilados"), {{"id_casa", casa}, {"modo", modo}});
    DatosInforme d = DatosInforme::agrupar(abrir_consulta(QStringLiteral("select * from casas order by id")),
                                           QStringLiteral("ID"),
                                           abrir_consulta(QStringLiteral("select * from alquilados order by id")),
                                           QStringLiteral("ID_CASA"));
    ASSERT_TRUE(d.agrupados());
    EXPECT_EQ(d.hijos_de, (QVector<QVector<int>>{{0, 2}, {1}}));

    Informe i;
    i.cabecera_grupo().alto = 300;
    i.cabecera_grupo().campo(QStringLiteral("Casa"), QStringLiteral("direccion_casa"), 0, 0, 3000, 255);
    i.detalle().alto = 300;
    i.detalle().campo(QStringLiteral("Modo"), QStringLiteral("modo"), 500, 0, 3000, 255);
    i.detalle().campo(QStringLiteral("DeLaCasa"), QStringLiteral("direccion_casa"), 4000, 0, 3000, 255).del_grupo =
        true;
    i.pie_grupo().alto = 300;
    i.pie_grupo().etiqueta(QStringLiteral("Fin"), QStringLiteral("fin"), 0, 0, 3000, 255);
    i.datos = d;
    EXPECT_EQ(i.maquetar().textos(),
              (QStringList{"Calle A", "A1", "Calle A", "A2", "Calle A", "fin", "Calle B", "B1", "Calle B", "fin"}));
}

TEST_F(Informes, ColumnasQueFaltanYValoresNulos)
{
    conexion().insertar(QStringLiteral("alquilados"), {{"modo", QStringLiteral("Temporada")}}); // importe Null
    Informe i = lista(abrir_consulta(QStringLiteral("select * from alquilados")));
    i.detalle().campo(QStringLiteral("Fantasma"), QStringLiteral("no_existe"), 7000, 0, 1000, 255);
    const Maquetacion m = i.maquetar();
    EXPECT_EQ(m.textos(), (QStringList{QStringLiteral("LISTA lunes, 14 de diciembre de 2026"), "Modo", "Temporada",
                                       QStringLiteral("Página 1 de 1")}));
    // A relation on a column the rows lack is a failure the caller hears of.
    EXPECT_THROW(DatosInforme::agrupar(abrir_consulta(QStringLiteral("select * from casas")), QStringLiteral("id"),
                                       abrir_consulta(QStringLiteral("select * from alquilados")),
                                       QStringLiteral("no_existe")),
                 ErrorBD);
}

TEST_F(Informes, UnaBandaVaciaQueNoCabeNoAbreOtraPagina)
{
    Informe i;
    i.detalle().alto = 13000;
    i.detalle().etiqueta(QStringLiteral("Bloque"), QStringLiteral("bloque"), 0, 0, 2000, 255);
    i.pie_informe().alto = 2000; // empty
    i.datos = alquileres(1);
    EXPECT_EQ(i.maquetar().paginas, 1);
    // Two blocks: one per page; a band taller than a page prints on its own.
    i.detalle().alto = 20000;
    i.datos = alquileres(1); // two rows now
    const Maquetacion m = i.maquetar();
    EXPECT_EQ(m.paginas, 2);
    EXPECT_EQ(m.textos(1), QStringList{"bloque"});
    EXPECT_EQ(m.textos(2), QStringList{"bloque"});
}

// "Páginas desde ... a ..." in the print dialog, and in the one the preview's print
// button opens: those sheets alone, each with its page header and footer; copies.
TEST_F(Informes, SeImprimenSoloLasPaginasPedidasYSusCopias)
{
    Informe i = lista(alquileres(150));
    const int paginas = i.maquetar().paginas;
    ASSERT_GE(paginas, 4);
    impresion.paginas.addRange(2, 3);
    for (const bool vista : {false, true}) {
        impresion.copias = 1;
        impresion.intercalar = false;
        ASSERT_EQ(vista ? i.mostrar() : i.imprimir(), true);
        DocumentoPdf pdf = leer_pdf(impresion.pdfs.last());
        ASSERT_EQ(pdf.hojas, 2) << vista;
        for (int h = 1; h <= 2; ++h) {
            EXPECT_EQ(pdf.con(QStringLiteral("Página %1 de %2").arg(h + 1).arg(paginas), h).size(), 1) << h;
            EXPECT_EQ(pdf.texto_lineas(h).count(QStringLiteral(" Modo \n")), 1) << pdf.texto_lineas(h).toStdString();
        }
        EXPECT_TRUE(pdf.con(QStringLiteral("LISTA")).isEmpty());
        impresion.copias = 2;
        impresion.intercalar = true;
        ASSERT_EQ(vista ? i.mostrar() : i.imprimir(), true);
        pdf = leer_pdf(impresion.pdfs.last());
        ASSERT_EQ(pdf.hojas, 4);
        for (int h = 1; h <= 4; ++h)
            EXPECT_EQ(pdf.con(QStringLiteral("Página %1 de").arg(h % 2 ? 2 : 3), h).size(), 1) << h;
    }
}

// The print dialog ranges over the report's pages. A range wholly past the last page,
// there or in the dialog of the preview's print button, prints nothing and says so,
// and the print is not reported as done.
TEST_F(Informes, UnIntervaloTrasLaUltimaPaginaNoImprimeNadaYLoDice)
{
    Informe i = lista(alquileres(150));
    const int paginas = i.maquetar().paginas;
    ASSERT_GE(paginas, 4);
    impresion.paginas.addRange(paginas + 1, paginas + 50);
    for (const bool vista : {false, true}) {
        mensajes.vistos.clear();
        EXPECT_FALSE(vista ? i.mostrar() : i.imprimir()) << vista;
        if (!vista) {
            EXPECT_EQ(impresion.hojas.back(), paginas);
        }
        EXPECT_EQ(leer_pdf(impresion.pdfs.last()).hojas, 0) << vista;
        ASSERT_EQ(mensajes.vistos.size(), 1u) << vista;
        EXPECT_EQ(
            mensajes.ultimo().texto,
            QStringLiteral("El intervalo de páginas elegido está fuera del documento: tiene %1 páginas.").arg(paginas));
    }
}

// A band with nothing to print that does not fit at a page's foot ends the page: the
// next row does not go straight under the one above it, without the room between them.
TEST_F(Informes, TrasUnaBandaVaciaQueNoCabeLaFilaSiguienteNoSeApretaContraLaAnterior)
{
    alquileres(40);
    Informe i;
    i.detalle().alto = 255;
    i.detalle().campo(QStringLiteral("Modo"), QStringLiteral("modo"), 0, 0, 3000, 255);
    i.pie_grupo().alto = 360; // empty: room between two rows
    i.datos = DatosInforme::agrupar(abrir_consulta(QStringLiteral("select * from alquilados order by id")),
                                    QStringLiteral("id"),
                                    abrir_consulta(QStringLiteral("select * from alquilados order by id")),
                                    QStringLiteral("id"));
    // Room for ten rows with the room after them, then one more row but not its room.
    const int paso = 255 + 360;
    i.pagina.margen_abajo = int(i.pagina.papel().height()) - i.pagina.margen_arriba - (10 * paso + 555);
    const Maquetacion m = i.maquetar();
    const QVector<const Pieza*> filas = m.buscar(QStringLiteral("Modo"));
    ASSERT_EQ(filas.size(), 40);
    EXPECT_EQ(m.textos(1).size(), 11);
    for (qsizetype k = 1; k < filas.size(); ++k) {
        if (filas[k]->pagina == filas[k - 1]->pagina) {
            EXPECT_GE(filas[k]->caja.top() - filas[k - 1]->caja.top(), paso - 0.5) << filas[k]->texto().toStdString();
        }
    }
    // On the sheet too: 20 twips to the point.
    ASSERT_TRUE(i.mostrar());
    const DocumentoPdf pdf = leer_pdf(impresion.pdfs.last());
    for (int k = 2; k <= 40; ++k) {
        const QVector<LineaPdf> antes = pdf.con(QStringLiteral("Modo %1").arg(k - 1));
        const QVector<LineaPdf> esta = pdf.con(QStringLiteral("Modo %1").arg(k));
        ASSERT_EQ(esta.size(), 1) << k;
        ASSERT_EQ(antes.size(), 1) << k;
        if (esta[0].hoja == antes[0].hoja) {
            EXPECT_GE(esta[0].caja.top() - antes[0].caja.top(), paso / 20.0 - 0.5) << k;
        }
    }
    EXPECT_EQ(pdf.con(QStringLiteral("Modo 12"))[0].hoja, 2);
}

TEST_F(Informes, LaOrientacionNoPasaDeUnInformeAlSiguiente)
{
    Informe apaisado = lista(alquileres(1));
    apaisado.pagina.orientacion = QPageLayout::Landscape;
    Informe vertical = lista(DatosInforme());
    ASSERT_TRUE(apaisado.mostrar());
    ASSERT_TRUE(vertical.mostrar());
    ASSERT_EQ(impresion.orientaciones.size(), 2u);
    EXPECT_EQ(impresion.orientaciones[0], QPageLayout::Landscape);
    EXPECT_EQ(impresion.orientaciones[1], QPageLayout::Portrait);
    // A4 is 595 x 842 points.
    EXPECT_TRUE(pdfinfo(impresion.pdfs[0]).contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595"))))
        << pdfinfo(impresion.pdfs[0]).toStdString();
    EXPECT_TRUE(pdfinfo(impresion.pdfs[1]).contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842"))))
        << pdfinfo(impresion.pdfs[1]).toStdString();
    EXPECT_EQ(apaisado.maquetar().papel.toSize(), QSize(16838, 11906));
}

TEST_F(Informes, LosFicherosSeEncuentranSinMirarMayusculas)
{
    escribir_fichero(QStringLiteral("Datos/Certificado/LogoTipo.JPG"), "x");
    EXPECT_EQ(buscar_fichero(ruta(QStringLiteral("datos/certificado/logotipo.jpg"))),
              ruta(QStringLiteral("Datos/Certificado/LogoTipo.JPG")));
    EXPECT_EQ(buscar_fichero(ruta(QStringLiteral("Datos/Certificado/LogoTipo.JPG"))),
              ruta(QStringLiteral("Datos/Certificado/LogoTipo.JPG")));
    EXPECT_EQ(buscar_fichero(ruta(QStringLiteral("datos/otra/logotipo.jpg"))), QString());
    EXPECT_EQ(buscar_fichero(ruta(QStringLiteral("datos/certificado"))), QString()); // a folder is no file
    EXPECT_EQ(buscar_fichero(QString()), QString());
}

} // namespace
