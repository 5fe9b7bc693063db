// SPDX-License-Identifier: AGPL-3.0-or-later
// The contacts of the day and the contact detail, shown by themselves.
#include "PartesPrueba.h"

namespace varnolt::prueba {
namespace {

TEST_F(Partes, ContactosDiaAtStart) {
    contactos = std::make_unique<gui::PanelContactosDia>(form, nullptr, Ejecutar());
    Mostrar(*contactos);
    QWidget* w = contactos.get();
    EXPECT_EQ(contactos->Ancho(), 400);
    EXPECT_EQ(contactos->sizeHint(), QSize(400, 520));
    EXPECT_EQ(Hijo<QWidget>(w, "PanelContactosDiaL")->geometry(), QRect(0, 0, 395, 520));
    EXPECT_EQ(Hijo<QWidget>(w, "PanelContactosDiaR")->x(), 400);
    EXPECT_EQ(S(Hijo<QGroupBox>(w, "RGSortContacto")->title()), "Ordenar por:");
    EXPECT_TRUE(Hijo<QRadioButton>(w, "RGSortContacto0")->isChecked());
    EXPECT_EQ(S(Hijo<QRadioButton>(w, "RGSortContacto1")->text()), "Peso ponderado");
    EXPECT_EQ(Texto(w, "LabelRangoFuerza"), "Rango de Fuerza (%)");
    const char* bandas[6] = {"SBViewAll",   "SBViewLim40", "SBViewLim80",
                             "SBViewMay50", "SBViewMay80", "SBViewMay90"};
    const char* textos[6] = {"T", "0-40", "40-80", ">50", ">80", ">90"};
    for (int i = 0; i < 6; ++i) {
        auto* b = Hijo<QToolButton>(w, bandas[i]);
        EXPECT_EQ(S(b->text()), textos[i]);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->isChecked(), i == 0);
    }
    auto* detalleArq = Hijo<QToolButton>(w, "SBDetalleArq");
    EXPECT_EQ(S(detalleArq->text()), "Ver arquetipos contacto");
    EXPECT_FALSE(detalleArq->isVisible());
    EXPECT_EQ(Texto(w, "LabelTipoNatal"), "tu");
    EXPECT_EQ(Texto(w, "LabelDetAspNatal"), "");
    EXPECT_EQ(Lineas(w, "MemoArq"),
              std::vector<std::string>{"-para ampliar arquetipo selecciona contacto-"});
    EXPECT_TRUE(Hijo<QPlainTextEdit>(w, "MemoArq")->isReadOnly());
    EXPECT_TRUE(Filas(w, "LBContactos").empty());

    // The looks of the labels.
    auto* natal = Hijo<QLabel>(w, "LabelDetAspNatal");
    EXPECT_EQ(natal->font().pointSize(), 12);
    EXPECT_EQ(natal->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(natal->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(natal->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    auto* pos = Hijo<QLabel>(w, "LabelDetAspPos");
    EXPECT_EQ(pos->palette().color(QPalette::WindowText), QColor(100, 100, 100));
    EXPECT_EQ(pos->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    auto* tra = Hijo<QLabel>(w, "LabelDescItemTra");
    EXPECT_TRUE(tra->wordWrap());
    EXPECT_EQ(tra->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(tra->palette().color(QPalette::Window), QColor(255, 128, 0));
    EXPECT_EQ(tra->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(Hijo<QLabel>(w, "LabelDescItemAsp")->palette().color(QPalette::Window),
              QColor(128, 0, 0));
    EXPECT_EQ(Hijo<QLabel>(w, "LabelDescItemNat")->palette().color(QPalette::Window),
              QColor(0, 128, 255));
    EXPECT_EQ(Hijo<QLabel>(w, "LabelTipoNatal")->palette().color(QPalette::WindowText),
              QColor(98, 98, 98));
    EXPECT_EQ(Hijo<QWidget>(w, "PanelInfoTransito")->palette().color(QPalette::Window),
              QColor(255, 255, 255));
    EXPECT_EQ(Hijo<ListaVarnolt>(w, "LBContactos")->Lista().Tag, 0);
}

TEST_F(Partes, ContactosDiaListsTheDayAndShowsTheChosenContact) {
    ArquetiposDeMuestra();
    CargarMuestra();
    contactos = std::make_unique<gui::PanelContactosDia>(form, nullptr, Ejecutar());
    Mostrar(*contactos);
    QWidget* w = contactos.get();
    AbrirContactos(2024, 3, 5);

    const std::vector<std::string> filas = Filas(w, "LBContactos");
    ASSERT_GE(filas.size(), 3u);
    EXPECT_EQ(filas, form.LBContactos.Items);
    EXPECT_EQ(filas[0].rfind("1. 2024 mar 5: ", 0), 0u) << filas[0];
    EXPECT_EQ(Seleccionadas(w, "LBContactos"), std::vector<int>{0});
    EXPECT_EQ(S(Hijo<QGroupBox>(w, "RGSortContacto")->title()), form.RGSortContactoCaption);
    EXPECT_EQ(form.RGSortContactoCaption.rfind("Ord. por: [", 0), 0u);

    // The first contact's detail.
    const TTendencia& primero = form.ContactosDia[0];
    EXPECT_EQ(Texto(w, "LabelDetAspNatal"), form.Detalle.LabelDetAspNatal);
    EXPECT_EQ(Texto(w, "LabelDetAspNatal").rfind(std::string(primero.TraContacto) + " en trán.", 0),
              0u);
    EXPECT_EQ(Texto(w, "LabelDetAspPos"), form.Detalle.LabelDetAspPos);
    EXPECT_EQ(Lineas(w, "MemoArq"), form.Detalle.MemoArq);
    EXPECT_EQ(Lineas(w, "MemoArq").size(), 31u);

    // A user's click on the third row shows the third contact.
    ClicFila(w, "LBContactos", 2);
    EXPECT_EQ(form.LBContactos.ItemIndex, 2);
    EXPECT_EQ(Seleccionadas(w, "LBContactos"), std::vector<int>{2});
    const TTendencia& c = form.ContactosDia[static_cast<size_t>(form.LBContactos.Datos[2])];
    EXPECT_EQ(Texto(w, "LabelDetAspNatal"), std::string(c.TraContacto) + " en trán.        " +
                                                std::to_string(c.Aspecto) + "°        " +
                                                std::string(c.NatContacto) + " natal");
    EXPECT_EQ(Texto(w, "LabelDescItemTra"), form.Detalle.LabelDescItemTra);
    EXPECT_EQ(Texto(w, "LabelDescItemAsp"), form.Detalle.LabelDescItemAsp);
    EXPECT_EQ(Texto(w, "LabelDescItemNat"), form.Detalle.LabelDescItemNat);
    EXPECT_EQ(Texto(w, "LabelTipoNatal").rfind("Mi ", 0), 0u);
    const std::vector<std::string> memo = Lineas(w, "MemoArq");
    ASSERT_EQ(memo.size(), 31u);
    EXPECT_EQ(memo, form.Detalle.MemoArq);
    EXPECT_NE(memo[0].find(". Tránsito"), std::string::npos) << memo[0];
    // The memo shows its top.
    auto* memoArq = Hijo<QPlainTextEdit>(w, "MemoArq");
    EXPECT_EQ(memoArq->textCursor().position(), 0);
    EXPECT_EQ(memoArq->verticalScrollBar()->value(), 0);
    EXPECT_EQ(memoArq->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // The selected row is painted yellow, the others on white.
    EXPECT_EQ(Pixel(w, "LBContactos", 2, 1), QColor(255, 255, 0));
    EXPECT_EQ(Pixel(w, "LBContactos", 0, 1), QColor(255, 255, 255));
    EXPECT_TRUE(FilaTieneColor(w, "LBContactos", 2, QColor(128, 0, 0)));
    EXPECT_EQ(Hijo<ListaVarnolt>(w, "LBContactos")->RectFila(1).height(), 16);

    // The window as the program shows it (400 wide), then with the archetype
    // texts in view.
    Captura(*contactos, "PanelContactosDia");
    QSignalSpy ancho(contactos.get(), &gui::PanelContactosDia::AnchoSolicitado);
    Hijo<QToolButton>(w, "SBDetalleArq")->click();
    Procesar();
    ASSERT_EQ(ancho.count(), 1);
    contactos->resize(ancho.at(0).at(0).toInt(), 520);
    Procesar();
    Captura(*contactos, "PanelContactosDia_800");
}

TEST_F(Partes, ContactosDiaBandButtonsAndSort) {
    CargarMuestra();
    contactos = std::make_unique<gui::PanelContactosDia>(form, nullptr, Ejecutar());
    Mostrar(*contactos);
    QWidget* w = contactos.get();
    AbrirContactos(2024, 3, 5);
    const size_t todos = Filas(w, "LBContactos").size();
    ASSERT_GT(todos, 5u);

    struct Caso {
        const char* boton;
        int banda;
        std::function<bool(double)> pasa;
    };
    const Caso casos[] = {
        {"SBViewLim40", 1, [](double f) { return f > 0 && f <= 40; }},
        {"SBViewLim80", 2, [](double f) { return f > 40 && f <= 80; }},
        {"SBViewMay50", 3, [](double f) { return f >= 50; }},
        {"SBViewMay80", 4, [](double f) { return f >= 80; }},
        {"SBViewMay90", 5, [](double f) { return f >= 90; }},
    };
    for (const Caso& caso : casos) {
        Pulsar(w, caso.boton);
        EXPECT_EQ(form.BandaContactos, caso.banda) << caso.boton;
        EXPECT_TRUE(Hijo<QToolButton>(w, caso.boton)->isChecked());
        EXPECT_FALSE(Hijo<QToolButton>(w, "SBViewAll")->isChecked());
        size_t esperadas = 0;
        for (const TTendencia& t : form.Tendencias) {
            if (t.Fecha == CodificarFecha(2024, 3, 5) && caso.pasa(t.Fuerza)) {
                ++esperadas;
            }
        }
        EXPECT_EQ(Filas(w, "LBContactos").size(), esperadas) << caso.boton;
        for (const TTendencia& t : form.ContactosDia) {
            EXPECT_TRUE(caso.pasa(t.Fuerza)) << caso.boton << " " << t.Fuerza;
        }
        EXPECT_EQ(Filas(w, "LBContactos"), form.LBContactos.Items);
    }
    // Pressing the button that is down leaves it down.
    Pulsar(w, "SBViewMay90");
    EXPECT_TRUE(Hijo<QToolButton>(w, "SBViewMay90")->isChecked());
    EXPECT_EQ(form.BandaContactos, 5);
    Pulsar(w, "SBViewAll");
    EXPECT_EQ(Filas(w, "LBContactos").size(), todos);

    // "Peso ponderado": rows by weight, numbered from 1, the first chosen.
    ClicFila(w, "LBContactos", 3);
    QTest::mouseClick(Hijo<QRadioButton>(w, "RGSortContacto1"), Qt::LeftButton);
    Procesar();
    EXPECT_EQ(form.RGSortContacto, 1);
    EXPECT_TRUE(Hijo<QRadioButton>(w, "RGSortContacto1")->isChecked());
    const std::vector<std::string> filas = Filas(w, "LBContactos");
    ASSERT_EQ(filas.size(), todos);
    EXPECT_EQ(filas, form.LBContactos.Items);
    EXPECT_EQ(filas[0].rfind("1. ", 0), 0u);
    EXPECT_EQ(filas[1].rfind("2. ", 0), 0u);
    for (size_t i = 1; i < form.ContactosDia.size(); ++i) {
        EXPECT_GE(form.ContactosDia[i - 1].Peso, form.ContactosDia[i].Peso);
    }
    EXPECT_EQ(Seleccionadas(w, "LBContactos"), std::vector<int>{0});
    EXPECT_EQ(S(Hijo<QGroupBox>(w, "RGSortContacto")->title()), form.RGSortContactoCaption);

    // A day without contacts.
    form.MonthCalendar1Click(CodificarFecha(2023, 1, 1));
    EXPECT_TRUE(Filas(w, "LBContactos").empty());
    EXPECT_EQ(S(Hijo<QGroupBox>(w, "RGSortContacto")->title()), "Ord. por: [0 : 0.00]");
    EXPECT_EQ(Texto(w, "LabelTipoNatal"), "tu");
}

TEST_F(Partes, ContactosDiaAsksForTheWindowWidth) {
    contactos = std::make_unique<gui::PanelContactosDia>(form, nullptr, Ejecutar());
    Mostrar(*contactos);
    QSignalSpy ancho(contactos.get(), &gui::PanelContactosDia::AnchoSolicitado);
    auto* b = Hijo<QToolButton>(contactos.get(), "SBDetalleArq");
    b->click();  // hidden: no user reaches it; the host or a tool may
    Procesar();
    EXPECT_TRUE(form.SBDetalleArq);
    EXPECT_TRUE(b->isChecked());
    ASSERT_EQ(ancho.count(), 1);
    EXPECT_EQ(ancho.at(0).at(0).toInt(), 800);
    EXPECT_EQ(contactos->Ancho(), 800);
    b->click();
    Procesar();
    ASSERT_EQ(ancho.count(), 2);
    EXPECT_EQ(ancho.at(1).at(0).toInt(), 400);
    // A change made by the core alone reaches the host as well.
    form.SBDetalleArqClick(true);
    ASSERT_EQ(ancho.count(), 3);
    EXPECT_TRUE(b->isChecked());
}

}  // namespace
}  // namespace varnolt::prueba
