// A failure the program passes over still leaves its trace on standard error,
// under the one logging category "velmora".
#include "data/registro_fallos.h"
#include "support/entorno.h"

#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace velmora {
namespace {

QStringList recogidos;
QtMessageHandler anterior = nullptr;

void recoger(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg) recogidos << QString::fromLatin1(contexto.category) + QStringLiteral("|") + texto;
}

TEST(RegistroFallos, UnFalloPasadoPorAltoSeAnotaConSuSitio)
{
    recogidos.clear();
    anterior = qInstallMessageHandler(recoger);
    registrar_fallo(ErrorBD(QStringLiteral("no existe la tabla: casas")));
    qInstallMessageHandler(anterior);
    ASSERT_EQ(recogidos.size(), 1);
    EXPECT_TRUE(recogidos[0].startsWith(QStringLiteral("velmora|test_registro_fallos.cpp:")))
        << recogidos[0].toStdString();
    EXPECT_TRUE(recogidos[0].endsWith(QStringLiteral(": no existe la tabla: casas"))) << recogidos[0].toStdString();
    EXPECT_TRUE(registro_velmora().isWarningEnabled());
}

// The kind of a column of a table that cannot be read: the error is passed over (no
// kind) but logged.
class RegistroFallosBD : public prueba::EntornoPrueba {};

TEST_F(RegistroFallosBD, ElTipoDeUnaColumnaIlegibleSeAnota)
{
    recogidos.clear();
    anterior = qInstallMessageHandler(recoger);
    const QString tipo = conexion().tipo_columna(QStringLiteral("tabla_perdida"), QStringLiteral("nombre"));
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(tipo.isNull());
    ASSERT_EQ(recogidos.size(), 1) << recogidos.join(u'\n').toStdString();
    EXPECT_TRUE(recogidos[0].startsWith(QStringLiteral("velmora|"))) << recogidos[0].toStdString();
    EXPECT_TRUE(recogidos[0].contains(QStringLiteral("tabla_perdida"))) << recogidos[0].toStdString();
}

} // namespace
} // namespace velmora
