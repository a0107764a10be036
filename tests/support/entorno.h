#pragma once
// Fixture for every test that touches the program's folders or its database:
// a temporary program folder holding a fresh copy of the template database in
// database/velmora.db, the shared connection open on it, fresh program-wide
// values and the service doubles installed.

#include "data/base_datos.h"
#include "support/dobles.h"
#include "support/imprimir_qt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::prueba {

class EntornoPrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path of a name in the temporary program folder.
    QString ruta(const QString& nombre) const;
    // Writes a text file in the temporary program folder (UTF-8 unless bytes given).
    void escribir_fichero(const QString& nombre, const QByteArray& contenido) const;
    QByteArray leer_fichero(const QString& nombre) const;

    // Set to false in a derived fixture's constructor to start without database.
    bool con_base_datos = true;

    QTemporaryDir carpeta;
    RegistroGuardado registro; // the screens a test registers go with it
    MensajesPrueba mensajes;
    ModalPrueba modal;
    DialogosPrueba dialogos;
    EscritorioPrueba escritorio;
    ImpresionPrueba impresion;
};

// Path of the template database built from db/schema.sql.
QString plantilla_bd();

// `n` bytes at random with no NUL and none of the five bytes Windows-1252 leaves
// unassigned: a binary file that is no UTF-8 and reads as Windows-1252.
QByteArray binario_en_cp1252(int n);
// `n` printable bytes of Windows-1252 at random, no line break, the first no '[': a
// document's text saved under a settings file's name, with no section in it.
QByteArray imprimibles_al_azar(int n);

// A figure of the kernel's I/O count `fichero` ("/proc/self/io" for the process,
// "/proc/thread-self/io" for the calling thread): `campo` is "rchar", "syscw", ...; -1
// where the kernel keeps none.
qint64 cuenta_io(const char* fichero, const char* campo);

} // namespace velmora::prueba
