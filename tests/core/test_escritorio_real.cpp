// The real desktop service: an opener that starts but then finds nothing to open the
// file with is not a silent click; the user is told where the file is.
#include "core/registro_paradas.h"
#include "core/servicios.h"
#include "data/escritorio.h"
#include "support/dobles.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

// While it lives, PATH holds only a folder whose "xdg-open" ends with `codigo`
// (and no word processor), and the real desktop service is in use.
class AbridorFalso {
public:
    explicit AbridorFalso(int codigo) : path_(qgetenv("PATH"))
    {
        QFile f(carpeta_.filePath(QStringLiteral("xdg-open")));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("#!/bin/sh\nexit ") + QByteArray::number(codigo) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(carpeta_.path()));
        usar_servicio_escritorio(nullptr);
    }
    ~AbridorFalso() { qputenv("PATH", path_); }
    AbridorFalso(const AbridorFalso&) = delete;
    AbridorFalso& operator=(const AbridorFalso&) = delete;
    QString documento(const QString& nombre) const
    {
        QFile f(carpeta_.filePath(nombre));
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return f.fileName();
    }

private:
    QTemporaryDir carpeta_;
    QByteArray path_;
};

TEST(EscritorioReal, UnFicheroQueNadaAbreSeAvisaConSuRuta)
{
    prueba::MensajesPrueba mensajes;
    usar_servicio_mensajes(&mensajes);
    {
        AbridorFalso abridor(0);
        EXPECT_TRUE(escritorio().abrir(abridor.documento(QStringLiteral("bien.xlsx"))));
        QTest::qWait(300); // an opener that worked says nothing
        EXPECT_TRUE(mensajes.vistos.empty());
    }
    for (const bool procesador : {false, true}) {
        mensajes.vistos.clear();
        AbridorFalso abridor(3); // what xdg-open ends with when no program takes the file
        const QString fichero = abridor.documento(QStringLiteral("Listado 1.xlsx"));
        EXPECT_TRUE(procesador ? escritorio().abrir_en_procesador_textos(fichero) : escritorio().abrir(fichero));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !mensajes.vistos.empty(); }, 30000)) << procesador;
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error: ")));
        EXPECT_TRUE(mensajes.visto(0).texto.contains(QDir::toNativeSeparators(fichero)))
            << mensajes.visto(0).texto.toStdString();
        EXPECT_TRUE(QFile::exists(fichero));
    }
    usar_servicio_mensajes(nullptr);
}

// Handing a document to the word processor looks for it and for the programs on the
// disk beside the windows, with the program's own check of the windows' thread on.
TEST(EscritorioReal, ElFicheroYLosProgramasSeBuscanFueraDelHiloDeLasVentanas)
{
    prueba::MensajesPrueba mensajes;
    usar_servicio_mensajes(&mensajes);
    {
        AbridorFalso abridor(0);
        const QString fichero = abridor.documento(QStringLiteral("Contrato.doc"));
        QStringList disco;
        vigilar_disco([&](const QString& l) { disco << l; });
        EXPECT_TRUE(escritorio().abrir_en_procesador_textos(fichero));
        EXPECT_FALSE(escritorio().abrir_en_procesador_textos(fichero + QStringLiteral(".no")));
        dejar_de_vigilar_disco();
        EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
        QTest::qWait(300);
        EXPECT_TRUE(mensajes.vistos.empty());
    }
    usar_servicio_mensajes(nullptr);
}

} // namespace
