#pragma once
// Ficha_Documentos_Casas: the files attached to a property (its folder under
// documentos/casas), added under a title, listed, opened and deleted.

#include "core/pantalla.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace velmora {

class Ficha_Documentos_Casas : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Documentos_Casas(QWidget* padre = nullptr);

    // The property's name shown in the title; called before the screen is shown.
    void coger_nombre(const QString& nombre) { nombre_ficha = nombre; }

    QMenu* Borrar = nullptr;              // pop-up menu of the list
    QAction* Menu_Borrar = nullptr;
    QLabel* Label_Titulo = nullptr;
    QPushButton* Command_Carpeta = nullptr;
    QPushButton* Command_Opcion = nullptr;
    QGroupBox* Frame_Añadir = nullptr;
    QLineEdit* Text_Titulo = nullptr;
    QLineEdit* Text_Archivo = nullptr;
    QPushButton* Command_Examinar = nullptr;
    QPushButton* Command_Guardar = nullptr;
    QLabel* Label_ID = nullptr;
    QGroupBox* Frame_Ver = nullptr;
    QTableWidget* grid_documentos = nullptr;

    QString nombre_ficha;
    QString ruta_carpeta;
    QString ruta_borrar;

    void Command_Opcion_Click();
    void Command_Examinar_Click();
    void Command_Guardar_Click();
    void Text_Titulo_Change();
    void grid_documentos_DblClick();
    void grid_documentos_MouseDown(Qt::MouseButton boton, const QPoint& global);
    void Menu_Borrar_Click();
    void Command_Carpeta_Click();
    void listar_documentos_casa();

protected:
    void cargar() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void preparar_ficha_documentos();
    void carpeta_documentos_casa();
    void fondo_archivo(const QString& color);
};

} // namespace velmora
