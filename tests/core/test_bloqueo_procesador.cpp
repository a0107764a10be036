// When a word processor's lock file beside a document counts as the document being open.
#include "core/ficheros.h"
#include "support/entorno.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace velmora {
namespace {

class BloqueoProcesador : public prueba::EntornoPrueba {
protected:
    QString doc() const { return ruta("Recibo.doc"); }
    QString bloqueo() const { return ruta(".~lock.Recibo.doc#"); }
    void con_bloqueo(const QString& equipo) const
    {
        escribir_fichero("Recibo.doc", "{\\rtf1 }");
        escribir_fichero(".~lock.Recibo.doc#",
                         ("Ana P\\,R,ana," + equipo + ",14.12.2026 10:00,file:///home/ana/.config/libreoffice/4;").toUtf8());
    }
};

TEST_F(BloqueoProcesador, SinFicheroDeBloqueoNoEstaAbierto)
{
    escribir_fichero("Recibo.doc", "x");
    EXPECT_FALSE(abierto_en_procesador(doc()));
}

// Left by a crash on this machine: nothing holds the document, the lock goes.
TEST_F(BloqueoProcesador, UnBloqueoDeEsteEquipoQueNadieSostieneEstaCaducadoYSeQuita)
{
    for (const QString& equipo : {QSysInfo::machineHostName(), QSysInfo::machineHostName().toUpper(), QString()}) {
        con_bloqueo(equipo);
        EXPECT_FALSE(abierto_en_procesador(doc())) << equipo.toStdString();
        EXPECT_FALSE(QFile::exists(bloqueo())) << equipo.toStdString();
        EXPECT_TRUE(QFile::exists(doc()));
    }
}

TEST_F(BloqueoProcesador, UnBloqueoDeOtroEquipoCuentaComoAbierto)
{
    con_bloqueo(QStringLiteral("otro-puesto"));
    EXPECT_TRUE(abierto_en_procesador(doc()));
    EXPECT_TRUE(QFile::exists(bloqueo()));
}

// A process of this machine keeps the document open, as the word processor does.
TEST_F(BloqueoProcesador, UnProcesoQueSostieneElDocumentoLoMantieneAbierto)
{
    con_bloqueo(QSysInfo::machineHostName());
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec 3<\"$0\"; echo listo; exec sleep 30"), doc()});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(10000));
    EXPECT_TRUE(abierto_en_procesador(doc()));
    EXPECT_TRUE(QFile::exists(bloqueo()));

    p.kill();
    p.waitForFinished();
    // Once the holder is gone the lock is stale.
    EXPECT_FALSE(abierto_en_procesador(doc()));
    EXPECT_FALSE(QFile::exists(bloqueo()));
}

} // namespace
} // namespace velmora
