// The allocator as main sets it: the PDF writer's sheet buffers stay in the heap
// between sheets, and what the print's heap keeps goes back to the system when it ends.
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/trabajo_aparte.h"
#include "core/visor.h"
#include "data/almacen_lista.h"
#include "data/memoria_programa.h"
#include "data/paleta.h"
#include "support/entorno.h"
#include "support/proceso_propio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace velmora;
using namespace velmora::prueba;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(VELMORA_SANITIZADO)
constexpr bool kOtroAsignador = true; // the sanitizer's allocator is not the C library's
#else
constexpr bool kOtroAsignador = false;
#endif

// The size of each of the two buffers the PDF writer takes and frees for every sheet.
constexpr size_t kBufferHoja = (size_t(16) << 20) + 2;

long fallos_de_pagina()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt;
}

// The process's resident memory in MB.
double residente_mb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One sheet's buffers taken, written through and freed, as the PDF writer does.
void hoja()
{
    void* a = std::malloc(kBufferHoja);
    void* b = std::malloc(kBufferHoja);
    ASSERT_TRUE(a && b);
    std::memset(a, 1, kBufferHoja);
    std::memset(b, 2, kBufferHoja);
    std::free(b);
    std::free(a);
}

// A receipts list of 200 rows printed to a PDF, as its screen prints it.
bool imprimir_lista(const QString& pdf)
{
    PaginaTabla t;
    t.pagina.titulo = QStringLiteral("Listado de Recibos");
    t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cliente")};
    for (int i = 1; i <= 200; ++i) t.filas.anadir({QStringLiteral("R-%1").arg(i), QStringLiteral("Peña García")});
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(pdf);
    return imprimir_tabla(maqueta_de(std::move(t)), impresora);
}

// Each test in a process of its own, as the program starts: the library's thresholds
// slide up with the big blocks freed, so tests run before would hide a threshold
// left unset.
class MemoriaPrograma : public EntornoPrueba {
protected:
    void SetUp() override
    {
        if (kOtroAsignador) GTEST_SKIP() << "the sanitizer's allocator";
        aqui = en_proceso_propio();
        if (!aqui) return;
        EntornoPrueba::SetUp();
        ajustar_memoria_programa();
    }
    void TearDown() override
    {
        if (aqui) EntornoPrueba::TearDown();
    }
    bool aqui = false; // this is the test's own process
};

TEST_F(MemoriaPrograma, LosBuferesDeUnaHojaSirvenALaSiguienteSinTraerPaginasNuevas)
{
    if (!aqui) return;
    hoja();
    hoja();
    const long antes = fallos_de_pagina();
    hoja();
    // Two 16 MB buffers are 8,192 pages; taken from the system again, each one faults.
    EXPECT_LT(fallos_de_pagina() - antes, 500);
}

// A print runs beside the windows: the PDF writer takes and frees its sheet buffers on
// the worker, whose heap keeps them resident until the print's end gives them back.
TEST_F(MemoriaPrograma, UnaImpresionDevuelveAlSistemaLoQueElMontonGuardaAlTerminar)
{
    if (!aqui) return;
    establecer_paleta();
    // What a first print leaves for good (fonts, the writer's tables).
    ASSERT_TRUE(imprimir_lista(ruta(QStringLiteral("lista.pdf"))));
    malloc_trim(0);
    const double antes = residente_mb();
    double con_hoja = 0;
    trabajo_aparte(QStringLiteral("Imprimiendo ..."), [&](AvanceTrabajo&) {
        const MemoriaDeUnTrabajo memoria;
        hoja();
        con_hoja = residente_mb();
    });
    ASSERT_GT(con_hoja - antes, 30.0);
    // Of the sheet's 32 MB up to 8 stay at the top of the worker's heap for the next job,
    // and the job brings a few MB of its own: nothing given back is 12 MB more.
    EXPECT_LT(residente_mb(), con_hoja - 12.0) << "con la hoja " << con_hoja << " MB";
}

// A print gives back what it took, not what the screen closed before it freed: the
// next screen takes that memory again without faulting its pages in anew.
TEST_F(MemoriaPrograma, TrasUnaImpresionLaSiguientePantallaNoTraePaginasNuevas)
{
    if (!aqui) return;
    establecer_paleta();
    // What a first print leaves for good (fonts, the writer's tables).
    ASSERT_TRUE(imprimir_lista(ruta(QStringLiteral("lista.pdf"))));
    constexpr int kBloques = 4096; // 4 MB in blocks of 1 KB, as a screen's many small ones
    constexpr size_t kTam = 1000;
    std::vector<void*> pantalla;
    auto tomar = [&] {
        for (int i = 0; i < kBloques; ++i) {
            pantalla.push_back(std::malloc(kTam));
            std::memset(pantalla.back(), 1, kTam);
        }
    };
    tomar();
    for (void* b : pantalla) std::free(b); // the screen closed: its memory is the heap's free top
    pantalla.clear();
    ASSERT_TRUE(imprimir_lista(ruta(QStringLiteral("lista.pdf"))));
    const long antes = fallos_de_pagina();
    tomar();
    // 4 MB are 1,024 pages; given back with the print's, most fault again.
    EXPECT_LT(fallos_de_pagina() - antes, 200);
    for (void* b : pantalla) std::free(b);
}

// What a screen freed inside the heap (under memory still in use) stays in memory when
// the heap's free memory is handed back: the next screen takes it without faulting its
// pages in again.
TEST_F(MemoriaPrograma, TrasDevolverLaMemoriaLibreLaSiguientePantallaNoTraePaginasNuevas)
{
    if (!aqui) return;
    constexpr int kBloques = 4096; // 4 MB in blocks of 1 KB, as a screen's many small ones
    constexpr size_t kTam = 1000;
    auto tomar = [&](std::vector<void*>& v) {
        for (int i = 0; i < kBloques; ++i) {
            v.push_back(std::malloc(kTam));
            std::memset(v.back(), 1, kTam);
        }
    };
    std::vector<void*> pantalla;
    tomar(pantalla);
    void* encima = std::malloc(kTam); // still in use, over them
    std::memset(encima, 1, kTam);
    for (void* b : pantalla) std::free(b);
    pantalla.clear();
    hoja(); // a print's sheet buffers, at the top
    devolver_memoria_libre();
    const long antes = fallos_de_pagina();
    tomar(pantalla);
    // 4 MB are 1,024 pages; given back, each one faults again.
    EXPECT_LT(fallos_de_pagina() - antes, 200);
    for (void* b : pantalla) std::free(b);
    std::free(encima);
}

// What stays resident of `megas` MB taken from the heap in blocks of 1 MB, written
// through and freed, once the heap's free memory is handed back; with `encima`, a
// block still in use over them (the highest of one more) keeps them in the heap's middle.
double residente_tras_devolver(int megas, bool encima)
{
    malloc_trim(0);
    const double antes = residente_mb();
    std::vector<void*> bloques;
    bloques.reserve(size_t(megas) + 1); // under the blocks, not over them
    for (int i = 0; i < megas + (encima ? 1 : 0); ++i) {
        bloques.push_back(std::malloc(size_t(1) << 20));
        std::memset(bloques.back(), 1, size_t(1) << 20);
    }
    void* arriba = nullptr;
    if (encima) {
        const auto mayor = std::max_element(bloques.begin(), bloques.end(), std::less<void*>());
        arriba = *mayor;
        bloques.erase(mayor);
    }
    for (auto b = bloques.rbegin(); b != bloques.rend(); ++b) std::free(*b);
    devolver_memoria_libre();
    const double queda = residente_mb() - antes - (encima ? 1.0 : 0.0);
    std::free(arriba);
    return queda;
}

// Of a big job's memory freed at the heap's top, a screen's few megabytes stay (8 MB),
// not all of it.
TEST_F(MemoriaPrograma, DeLaCimaLibreDelMontonSoloQuedanOchoMegas)
{
    if (!aqui) return;
    const double queda = residente_tras_devolver(64, false);
    EXPECT_LT(queda, 12.0);
    EXPECT_GT(queda, 6.0); // the 8 MB kept stay resident
}

// More than a screen's few megabytes freed under memory in use (a big list's blocks
// under what a preview left, a big job's under another thread's) go back with the top,
// though the heap's middle is otherwise kept for the next screen.
TEST_F(MemoriaPrograma, MuchaMemoriaLibreEnMedioDelMontonVuelveAlSistema)
{
    if (!aqui) return;
    for (const int megas : {12, 20, 40}) EXPECT_LT(residente_tras_devolver(megas, true), 12.0) << megas << " MB";
}

// A big list's memory given back leaves the heap's free top, up to a screen's few
// megabytes: the next screen takes what the last one freed without faulting its pages
// in anew.
TEST_F(MemoriaPrograma, TrasSoltarseLasListasLaSiguientePantallaNoTraePaginasNuevas)
{
    if (!aqui) return;
    constexpr int kBloques = 4096; // 4 MB in blocks of 1 KB, as a screen's many small ones
    constexpr size_t kTam = 1000;
    std::vector<void*> pantalla;
    pantalla.reserve(kBloques); // under the screen's blocks, not over them
    auto tomar = [&] {
        for (int i = 0; i < kBloques; ++i) {
            pantalla.push_back(std::malloc(kTam));
            std::memset(pantalla.back(), 1, kTam);
        }
    };
    {
        // A screen with a big list, closed: its memory is the heap's free top.
        ModeloLista m;
        m.poner_columnas({{"ID", 0, Dato::Entero}, {"Importe", 1200, Dato::Importe}, {"Texto", 3000}});
        m.llenar(abrir_cursor("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000) "
                              "select i, i / 100.0, 'fila ' || i || ' de una lista larga con su texto' from n"));
        tomar();
        for (void* b : pantalla) std::free(b);
        pantalla.clear();
    }
    soltar_memoria_listas();
    ASSERT_EQ(memoria_listas(), 0u);
    const long antes = fallos_de_pagina();
    tomar();
    // 4 MB are 1,024 pages; given back with the list's, each one faults again.
    EXPECT_LT(fallos_de_pagina() - antes, 200);
    for (void* b : pantalla) std::free(b);
}

// The preview of a long list holds its rows; closed, it gives them back a few seconds
// after, as a big list's close does, whatever lists stay open.
TEST_F(MemoriaPrograma, LaMemoriaDeUnaVistaPreliminarLargaVuelveAlSistemaPocoDespuesDeCerrarse)
{
    if (!aqui) return;
    establecer_paleta();
    // What a first preview leaves for good (fonts, styles).
    Visor().cargar_tabla(maqueta_de(PaginaTabla{}));
    const double antes = residente_mb();
    auto visor = std::make_unique<Visor>();
    {
        PaginaTabla t;
        t.pagina.titulo = QStringLiteral("Listado de Recibos");
        t.pagina.cabeceras = {QStringLiteral("Número"), QStringLiteral("Cliente"), QStringLiteral("Concepto")};
        for (int i = 1; i <= 300000; ++i)
            t.filas.anadir({QStringLiteral("R-%1").arg(i), QStringLiteral("Peña García, María %1").arg(i % 977),
                            QStringLiteral("Alquiler de la vivienda de la calle Mayor %1").arg(i % 311)});
        visor->cargar_tabla(maqueta_de(std::move(t)));
    }
    const double abierta = residente_mb();
    ASSERT_GT(abierta - antes, 40.0);
    visor.reset();
    QElapsedTimer reloj;
    reloj.start();
    while (residente_mb() - antes >= 12.0 && reloj.elapsed() < 5 * kEsperaMemoriaListasMs) QTest::qWait(50);
    EXPECT_LT(residente_mb() - antes, 12.0) << "abierta " << abierta - antes << " MB";
}

TEST_F(MemoriaPrograma, LaMemoriaDeLasListasGrandesVuelveAlSistemaPocoDespuesDeCerrarseLaUltima)
{
    if (!aqui) return;
    const double antes = residente_mb();
    std::vector<std::unique_ptr<ModeloLista>> listas;
    for (int k = 1; k <= 3; ++k) {
        auto m = std::make_unique<ModeloLista>();
        m->poner_columnas({{"ID", 0, Dato::Entero}, {"Importe", 1200, Dato::Importe}, {"Texto", 3000}});
        m->llenar(abrir_cursor("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000) "
                               "select i, i * ? / 100.0, 'fila ' || i || ' de una lista larga con su texto' from n",
                               {k}));
        listas.push_back(std::move(m));
    }
    const double llenas = residente_mb();
    ASSERT_GT(llenas - antes, 20.0);
    listas.clear();
    // Given back once no list was opened for a few seconds.
    QElapsedTimer reloj;
    reloj.start();
    while (residente_mb() - antes >= (llenas - antes) / 3 && reloj.elapsed() < 60000) QTest::qWait(50);
    EXPECT_LT(residente_mb() - antes, (llenas - antes) / 3) << "abiertas " << llenas - antes << " MB";
}

} // namespace
