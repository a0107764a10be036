// After start-up every screen the program opens by name is registered, and every
// callback through which a lower subsystem calls one above it is filled.
#include "client_receipts/recibos_servicios.h"
#include "clients/clientes_servicios.h"
#include "contracts/contratos_servicios.h"
#include "core/registro_pantallas.h"
#include "main_window/pantallas_programa.h"
#include "main_window/principal.h"
#include "properties/casas_servicios.h"
#include "settings/ajustes_servicios.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// The screen names the sources of src/ open or ask for by name: a literal given to
// abrir_pantalla or pantalla_registrada, or one assigned to the variable given to them.
QSet<QString> pantallas_nombradas_en_fuentes()
{
    static const QRegularExpression directa(
        QStringLiteral(R"re((?:abrir_pantalla|pantalla_registrada)\(\s*QStringLiteral\("(\w+)"\))re"));
    static const QRegularExpression variable(
        QStringLiteral(R"re((?:abrir_pantalla|pantalla_registrada)\(\s*([A-Za-z_]\w*)\s*[,)])re"));
    static const QRegularExpression literal(QStringLiteral(R"re(QStringLiteral\("(\w+)"\))re"));
    QSet<QString> r;
    QDirIterator it(QStringLiteral(VELMORA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = directa.globalMatch(texto); m.hasNext();) r.insert(m.next().captured(1));
        for (auto m = variable.globalMatch(texto); m.hasNext();) {
            const QString nombre = m.next().captured(1);
            const QRegularExpression asignada(QStringLiteral(R"re(\b%1\s*=\s*([^;]*);)re").arg(nombre));
            for (auto a = asignada.globalMatch(texto); a.hasNext();) {
                const QString valor = a.next().captured(1);
                for (auto l = literal.globalMatch(valor); l.hasNext();) r.insert(l.next().captured(1));
            }
        }
    }
    return r;
}

TEST(RegistrosDelPrograma, CadaPantallaQueElProgramaAbreEstaRegistrada)
{
    registrar_pantallas_programa();
    QSet<QString> nombres = pantallas_nombradas_en_fuentes();
    // The reading of the sources finds the names it must (a guard on the reading itself).
    for (const char* conocida : {"Ficha_Alquilar", "Ficha_Plantillas", "Ficha_Remesas_SEPA", "Ficha_Buscar_Clientes",
                                 "Ficha_Listados_Recibos_Propietarios"})
        EXPECT_TRUE(nombres.contains(QString::fromLatin1(conocida))) << conocida;
    for (const QString& n : Principal::pantallas_que_abre()) nombres.insert(n);
    EXPECT_GT(nombres.size(), 40);
    for (const QString& nombre : nombres)
        EXPECT_TRUE(pantalla_registrada(nombre))
            << nombre.toStdString() << ": opened by name, registered by no subsystem";
}

TEST(RegistrosDelPrograma, CadaLlamadaHaciaArribaEstaRegistradaTrasElArranque)
{
    registrar_pantallas_programa();
    const ReservasDeCasas& r = reservas_de_casas();
    EXPECT_TRUE(r.estado_alquiler_casa);
    EXPECT_TRUE(r.alquiler_en_periodo_sql);
    EXPECT_TRUE(r.casa_ocupada_sql);
    EXPECT_TRUE(r.casa_con_alquiler_sql);
    EXPECT_TRUE(r.reservas_de_casa_sql);
    EXPECT_TRUE(r.tablas_reservas_de_casa);
    EXPECT_TRUE(r.borrar_reservas_de_casa);
    EXPECT_TRUE(r.abrir_casas_libres);
    EXPECT_TRUE(r.modificar_alquiler_casa);
    EXPECT_TRUE(r.abrir_listados_con_casa);
    EXPECT_TRUE(alquiler_de_cliente_registrado());
    EXPECT_TRUE(lista_casas_registrada());
    EXPECT_TRUE(union_recibo_cliente());
    EXPECT_TRUE(union_recibo_propietario());
    // What they hand in is the owner's own answer.
    EXPECT_EQ(union_recibo_cliente()(QStringLiteral("r"), QStringLiteral("x.id")),
              recibo_cliente_unido_sql(QStringLiteral("r"), QStringLiteral("x.id")));
    EXPECT_EQ(r.tablas_reservas_de_casa().size(), 4);
}

} // namespace
