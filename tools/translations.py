"""Every label of the generated scenes in the game's twelve languages, for
tools/make_levels.py.

The table is keyed by the label's English text, exactly as tools/level_ui.py or
tools/make_levels.py writes it. When a scene is written, every TextLabel whose text is a
key here gets a TextLanguage with the twelve texts beside it (the game shows the one of
the stored language, and sets the label's language hint with it). A `{n}` in a key
stands for a whole number the generator fills in ("Fly through all 16 spheres!"); the
translations take the same number.

To translate a new label: add its English text as a key, with all eleven other
languages, and run `python3 tools/make_levels.py`. The generator lists every label it
found no translation for (and leaves it English); keep that list empty. Check long
texts on screen (German, Russian, French run longest): `ctest -R LabelsFit` measures
every translated label against its box. Not translated: the game's name, key caps,
digits and signs (UNTRANSLATED below), the language menu's own names, and labels
another component writes (the score).

Codes are the game's own: Ru Russian, Uk Ukrainian, Fr French, Esp Spanish, Pol Polish,
Ge German, Pr Portuguese, Ind Hindi, Kr Korean, Jp Japanese, Ch Chinese (simplified).
"""

import re

# The order of TextLanguage's fields (and of the scene file).
FIELDS = ["Ru", "Uk", "Eng", "Fr", "Esp", "Pol", "Ge", "Pr", "Ind", "Kr", "Jp", "Ch"]

# Texts that stay as they are in every language.
UNTRANSLATED = {"Paperwing", "/", "0", "E", "F", "W", "S", "A", "D", "Q", "Space"}


def _t(ru, uk, fr, esp, pol, ge, pr, ind, kr, jp, ch):
    return {"Ru": ru, "Uk": uk, "Fr": fr, "Esp": esp, "Pol": pol, "Ge": ge, "Pr": pr,
            "Ind": ind, "Kr": kr, "Jp": jp, "Ch": ch}


TRANSLATIONS = {
    # --- the main menu -------------------------------------------------------------------
    "PLAY": _t("ИГРАТЬ", "ГРАТИ", "JOUER", "JUGAR", "GRAJ", "SPIELEN", "JOGAR", "खेलें",
               "플레이", "プレイ", "开始"),
    "CONTROLS": _t("УПРАВЛЕНИЕ", "КЕРУВАННЯ", "COMMANDES", "CONTROLES", "STEROWANIE",
                   "STEUERUNG", "CONTROLES", "नियंत्रण", "조작", "操作", "操作"),
    # Beside the sphere count: the store page and the stand-in rewarded ad.
    "RATE": _t("ОЦЕНИТЬ", "ОЦІНИТИ", "NOTER", "VALORAR", "OCEŃ", "BEWERTEN", "AVALIAR",
               "रेट करें", "평가", "評価", "评分"),
    "WATCH AD": _t("РЕКЛАМА", "РЕКЛАМА", "VOIR PUB", "VER ANUNCIO", "REKLAMA", "WERBUNG",
                   "VER ANÚNCIO", "विज्ञापन", "광고 보기", "広告を見る", "看广告"),
    "How to fly": _t("Как летать", "Як літати", "Comment voler", "Cómo volar", "Jak latać",
                     "So fliegst du", "Como voar", "कैसे उड़ें", "비행 방법", "飛び方",
                     "飞行方法"),
    "pitch": _t("тангаж", "тангаж", "tangage", "cabeceo", "pochylenie", "Nicken", "arfagem",
                "पिच", "피치", "ピッチ", "俯仰"),
    "roll": _t("крен", "крен", "roulis", "alabeo", "przechył", "Rollen", "rolagem", "रोल",
               "롤", "ロール", "横滚"),
    "yaw": _t("рыскание", "рискання", "lacet", "guiñada", "odchylenie", "Gieren", "guinada",
              "यॉ", "요", "ヨー", "偏航"),
    "air brake": _t("тормоз", "гальмо", "aérofrein", "aerofreno", "hamulec", "Luftbremse",
                    "aerofreio", "एयर ब्रेक", "에어 브레이크", "エアブレーキ", "减速板"),
    # The goal's two lines: Hindi, Korean, Japanese and Chinese say "before the fuel runs
    # out" first.
    "Collect every glowing sphere": _t(
        "Собери каждую сферу", "Збери всі сяйливі сфери",
        "Attrape toutes les sphères", "Recoge cada esfera brillante",
        "Zbierz każdą świecącą kulę", "Sammle jede leuchtende Kugel",
        "Pegue cada esfera brilhante", "ईंधन ख़त्म होने से पहले", "연료가 떨어지기 전에",
        "燃料がなくなる前に", "在燃料耗尽之前"),
    "before the fuel runs out": _t(
        "пока не кончилось топливо", "поки не скінчилося пальне", "avant la panne sèche",
        "antes de quedarte sin gasolina", "zanim skończy się paliwo",
        "bevor der Tank leer ist", "antes que o combustível acabe",
        "हर चमकता गोला इकट्ठा करो", "빛나는 구체를 모두 모으세요", "光る球をすべて集めよう",
        "收集每一个发光的球"),
    "Language": _t("Язык", "Мова", "Langue", "Idioma", "Język", "Sprache", "Idioma", "भाषा",
                   "언어", "言語", "语言"),
    # --- the levels' names and hints -------------------------------------------------------
    "Meadow Run": _t("Луговой полёт", "Лучний політ", "Course des prés", "Vuelo del prado",
                     "Lot nad łąką", "Wiesenflug", "Voo do prado", "घास के मैदान की उड़ान",
                     "초원 비행", "草原フライト", "草原飞行"),
    "Sweep round the valley and over the hills": _t(
        "Облети долину и пронесись над холмами", "Облети долину й пролети над пагорбами",
        "Fais le tour de la vallée et survole les collines",
        "Rodea el valle y sobrevuela las colinas", "Okrąż dolinę i przeleć nad wzgórzami",
        "Umrunde das Tal und flieg über die Hügel", "Contorne o vale e sobrevoe as colinas",
        "घाटी का चक्कर लगाओ और पहाड़ियों के ऊपर से उड़ो", "계곡을 돌아 언덕 위로 날아가세요",
        "谷をぐるりと回って丘を越えよう", "绕过山谷，飞越群山"),
    "Canyon Dash": _t("Рывок по каньону", "Ривок каньйоном", "Sprint du canyon",
                      "Carrera del cañón", "Pęd przez kanion", "Canyon-Sprint",
                      "Corrida do cânion", "घाटी की दौड़", "협곡 질주", "キャニオンダッシュ",
                      "峡谷冲刺"),
    "Follow the gorge, then climb over the rim": _t(
        "Лети по ущелью, потом поднимись над краем",
        "Лети ущелиною, потім піднімись над краєм",
        "Suis la gorge, puis grimpe par-dessus le bord",
        "Sigue la garganta y luego sube sobre el borde",
        "Leć wąwozem, potem wznieś się nad krawędź",
        "Folge der Schlucht, dann steig über den Rand",
        "Siga o desfiladeiro e suba acima da borda",
        "दर्रे के साथ उड़ो, फिर किनारे के ऊपर चढ़ो", "협곡을 따라가다 가장자리 위로 오르세요",
        "峡谷に沿って飛び、縁を越えて上昇しよう", "沿着峡谷飞行，再爬升越过崖边"),
    "Island Hop": _t("Прыжки по островам", "Стрибки островами", "Saut d'îles",
                     "Salto de islas", "Skok przez wyspy", "Inselhüpfen", "Salto entre ilhas",
                     "द्वीपों की सैर", "섬 건너기", "アイランドホップ", "跳岛飞行"),
    "Skim the sea, climb the peaks": _t(
        "Скользи над морем, взлетай к вершинам", "Ковзай над морем, злітай до вершин",
        "Rase la mer, grimpe aux sommets", "Roza el mar, sube a las cumbres",
        "Muśnij morze, wzbij się na szczyty", "Streif übers Meer, erklimm die Gipfel",
        "Rase o mar, suba aos picos", "समुद्र को छूते हुए उड़ो, चोटियों पर चढ़ो",
        "바다 위를 스치고 봉우리를 넘으세요", "海面をかすめ、山頂へ上ろう", "掠过海面，攀上峰顶"),
    # --- the HUD -------------------------------------------------------------------------
    "FUEL": _t("БАК", "БАК", "CARB.", "COMB.", "BAK", "TANK", "COMB.", "ईंधन", "연료", "燃料",
               "燃料"),
    "LOW": _t("МАЛО", "МАЛО", "BAS", "BAJO", "MAŁO", "WENIG", "BAIXO", "कम", "부족", "残少",
              "不足"),
    "Fly through all {n} spheres!": _t(
        "Собери все сферы: {n}!", "Збери всі сфери: {n}!", "Traverse les {n} sphères !",
        "¡Atraviesa las {n} esferas!", "Zbierz wszystkie kule: {n}!",
        "Flieg durch alle {n} Kugeln!", "Atravesse as {n} esferas!",
        "सभी {n} गोलों से होकर उड़ो!", "구체 {n}개를 모두 통과하세요!",
        "{n}個の球をすべて通り抜けよう！", "穿过全部 {n} 个光球！"),
    # --- the pause, controls and fail panels -----------------------------------------------
    "Paused": _t("Пауза", "Пауза", "Pause", "Pausa", "Pauza", "Pause", "Pausa", "विराम",
                 "일시 정지", "一時停止", "已暂停"),
    "RESUME": _t("ДАЛЬШЕ", "ДАЛІ", "REPRENDRE", "SEGUIR", "WZNÓW", "WEITER", "CONTINUAR",
                 "जारी रखें", "계속", "再開", "继续"),
    "RESTART": _t("ЗАНОВО", "ЗНОВУ", "REJOUER", "REINICIAR", "OD NOWA", "NEUSTART",
                  "REINICIAR", "फिर से", "다시 시작", "やり直す", "重新开始"),
    "Controls": _t("Управление", "Керування", "Commandes", "Controles", "Sterowanie",
                   "Steuerung", "Controles", "नियंत्रण", "조작", "操作", "操作"),
    "Out of fuel": _t("Бак пуст", "Без пального", "Panne sèche", "Sin gasolina",
                      "Brak paliwa", "Tank leer", "Sem gasolina", "ईंधन ख़त्म", "연료 없음",
                      "燃料切れ", "燃料耗尽"),
    "REVIVE": _t("ЕЩЁ ШАНС", "ЩЕ ШАНС", "REPARTIR", "REVIVIR", "JESZCZE RAZ", "AUFTANKEN",
                 "REVIVER", "फिर उड़ो", "부활", "復活", "复活"),
    # --- the end of a level, the fail card's menu button, the screenshot notice ---------
    "Level complete": _t("Уровень пройден", "Рівень пройдено", "Niveau terminé",
                         "Nivel completado", "Poziom ukończony", "Level geschafft",
                         "Fase concluída", "स्तर पूरा", "레벨 완료", "レベルクリア", "关卡完成"),
    "MENU": _t("МЕНЮ", "МЕНЮ", "MENU", "MENÚ", "MENU", "MENÜ", "MENU", "मेनू", "메뉴",
               "メニュー", "菜单"),
    "Screenshot saved": _t("Снимок сохранён", "Знімок збережено", "Capture enregistrée",
                           "Captura guardada", "Zrzut zapisany", "Screenshot gespeichert",
                           "Captura salva", "स्क्रीनशॉट सहेजा गया", "스크린샷 저장됨",
                           "スクリーンショットを保存", "截图已保存"),
    # --- the boot and game-completed screens ---------------------------------------------
    "fold, launch, fly": _t("сложи, запусти, лети", "склади, запусти, лети",
                            "plie, lance, vole", "dobla, lanza, vuela", "złóż, rzuć, leć",
                            "falten, werfen, fliegen", "dobre, lance, voe",
                            "मोड़ो, फेंको, उड़ाओ", "접고, 던지고, 날려요", "折って、投げて、飛ばそう",
                            "折叠，放飞，翱翔"),
    "Every sphere collected": _t(
        "Все сферы собраны", "Усі сфери зібрано", "Toutes les sphères récoltées",
        "Todas las esferas recogidas", "Wszystkie kule zebrane", "Alle Kugeln gesammelt",
        "Todas as esferas coletadas", "सारे गोले इकट्ठे हो गए", "모든 구체를 모았습니다",
        "すべての球を集めた", "所有光球都已收集"),
    "Thanks for flying Paperwing": _t(
        "Спасибо, что летали с Paperwing", "Дякуємо, що літали з Paperwing",
        "Merci d'avoir volé avec Paperwing", "Gracias por volar con Paperwing",
        "Dzięki za lot z Paperwing", "Danke, dass du mit Paperwing fliegst",
        "Obrigado por voar com Paperwing", "Paperwing के साथ उड़ने के लिए धन्यवाद",
        "Paperwing과 함께 날아 주셔서 감사합니다", "Paperwingで飛んでくれてありがとう",
        "感谢你驾驶 Paperwing 飞行"),
    "FLY AGAIN": _t("ЕЩЁ РАЗ", "ЩЕ РАЗ", "REJOUER", "OTRA VEZ", "LEĆ ZNÓW", "NOCHMAL",
                    "VOAR DE NOVO", "फिर उड़ो", "다시 날기", "もう一度", "再飞一次"),
    # --- the phone's controls --------------------------------------------------------------
    "RECENTRE": _t("ВЫРОВНЯТЬ", "ВИРІВНЯТИ", "RECENTRER", "RECENTRAR", "WYŚRODKUJ",
                   "ZENTRIEREN", "RECENTRAR", "केंद्र करें", "중앙 맞추기", "中央に戻す",
                   "重新居中"),
    "Tilt to steer": _t("Наклоняй, чтобы рулить", "Нахиляй, щоб кермувати",
                        "Inclinez pour piloter", "Inclina para dirigir",
                        "Przechylaj, aby sterować", "Neigen zum Steuern", "Incline para pilotar",
                        "चलाने के लिए झुकाएँ", "기울여서 조종", "傾けて操縦", "倾斜来操控"),
    "Hold your phone the way you like to fly": _t(
        "Держи телефон так, как удобно лететь", "Тримай телефон так, як зручно летіти",
        "Tenez le téléphone comme pour voler", "Sujeta el teléfono como te guste volar",
        "Trzymaj telefon tak, jak lubisz latać", "Halte das Handy, wie du gern fliegst",
        "Segure o celular como gosta de voar", "फ़ोन वैसे पकड़ें जैसे उड़ना पसंद हो",
        "원하는 자세로 휴대폰을 잡으세요", "飛びやすい持ち方で構えてください",
        "按你喜欢的飞行姿势握住手机"),
    "That will be level flight": _t(
        "Это станет ровным полётом", "Це буде рівний політ", "Ce sera le vol à plat",
        "Eso será el vuelo nivelado", "To będzie lot poziomy", "Das wird der Geradeausflug",
        "Isso será o voo nivelado", "यही सीधी उड़ान होगी", "이 자세가 수평 비행이 됩니다",
        "この姿勢が水平飛行になります", "这将是水平飞行"),
    # --- the controls panel's steering chips -----------------------------------------------
    "Steering": _t("Схема", "Схема", "Pilotage", "Pilotaje", "Sterowanie", "Lenkung",
                   "Pilotagem", "स्टीयरिंग", "조종 방식", "操縦", "操控方式"),
    "CLASSIC": _t("КЛАССИКА", "КЛАСИКА", "CLASSIQUE", "CLÁSICO", "KLASYCZNE", "KLASSISCH",
                  "CLÁSSICO", "क्लासिक", "클래식", "クラシック", "经典"),
    "MOUSE": _t("МЫШЬ", "МИША", "SOURIS", "RATÓN", "MYSZ", "MAUS", "MOUSE", "माउस", "마우스",
                "マウス", "鼠标"),
    "CASUAL": _t("ЛЁГКОЕ", "ЛЕГКЕ", "FACILE", "FÁCIL", "ŁATWE", "EINFACH", "FÁCIL", "आसान",
                 "간편", "かんたん", "简易"),
    "TILT": _t("НАКЛОН", "НАХИЛ", "INCLINER", "INCLINAR", "PRZECHYŁ", "NEIGEN", "INCLINAR",
               "झुकाव", "기울기", "傾き", "倾斜"),
    "TOUCH": _t("СЕНСОР", "СЕНСОР", "TACTILE", "TÁCTIL", "DOTYK", "TOUCH", "TOQUE", "टच",
                "터치", "タッチ", "触控"),
    "Invert pitch (up is down)": _t(
        "Обратный тангаж", "Обернений тангаж", "Tangage inversé", "Cabeceo invertido",
        "Odwrócone pochylenie", "Nicken umkehren", "Arfagem invertida", "पिच उलटें",
        "피치 반전", "ピッチ反転", "反转俯仰"),
    # Written by the controls cards' PitchHint, by the inverse-pitch setting.
    "W nose down, S nose up": _t(
        "W нос вниз, S нос вверх", "W ніс униз, S ніс угору", "W : piquer, S : cabrer",
        "W: picar, S: subir", "W nos w dół, S nos w górę", "W Nase runter, S hoch",
        "W nariz abaixa, S sobe", "W नाक नीचे, S नाक ऊपर", "W 기수 내림, S 기수 올림",
        "Wで機首下げ、Sで機首上げ", "W 机头向下，S 机头向上"),
    "W nose up, S nose down": _t(
        "W нос вверх, S нос вниз", "W ніс угору, S ніс униз", "W : cabrer, S : piquer",
        "W: subir, S: picar", "W nos w górę, S nos w dół", "W Nase hoch, S runter",
        "W nariz sobe, S abaixa", "W नाक ऊपर, S नाक नीचे", "W 기수 올림, S 기수 내림",
        "Wで機首上げ、Sで機首下げ", "W 机头向上，S 机头向下"),
    # --- the settings screen and the wipe's confirmation --------------------------------
    "SETTINGS": _t("НАСТРОЙКИ", "НАЛАШТУВАННЯ", "RÉGLAGES", "AJUSTES", "USTAWIENIA",
                   "EINSTELLUNGEN", "AJUSTES", "सेटिंग्स", "설정", "設定", "设置"),
    "Settings": _t("Настройки", "Налаштування", "Réglages", "Ajustes", "Ustawienia",
                   "Einstellungen", "Ajustes", "सेटिंग्स", "설정", "設定", "设置"),
    "Graphics": _t("Графика", "Графіка", "Graphismes", "Gráficos", "Grafika", "Grafik",
                   "Gráficos", "ग्राफ़िक्स", "그래픽", "画質", "画质"),
    # The quality chip's LOW, told apart from the fuel gauge's (a label's "_context").
    "LOW|quality": _t("НИЗКОЕ", "НИЗЬКА", "BASSE", "BAJA", "NISKA", "NIEDRIG", "BAIXA", "कम",
                      "낮음", "低", "低"),
    "HIGH|quality": _t("ВЫСОКОЕ", "ВИСОКА", "HAUTE", "ALTA", "WYSOKA", "HOCH", "ALTA", "उच्च", "높음",
               "高", "高"),
    "Full screen": _t("Весь экран", "Повний екран", "Plein écran", "Pantalla completa",
                      "Pełny ekran", "Vollbild", "Tela cheia", "फ़ुल स्क्रीन", "전체 화면",
                      "全画面", "全屏"),
    "Bloom glow": _t("Свечение", "Світіння", "Halo lumineux", "Resplandor", "Poświata",
                     "Leuchten", "Brilho", "चमक", "빛 번짐", "ブルーム", "泛光"),
    "Film grain": _t("Зернистость", "Зернистість", "Grain de film", "Grano de película",
                     "Ziarno filmu", "Filmkorn", "Granulação", "फ़िल्म ग्रेन", "필름 그레인",
                     "フィルム粒子", "胶片颗粒"),
    "Music volume": _t("Громкость музыки", "Гучність музики", "Volume musique",
                       "Volumen de música", "Głośność muzyki", "Musiklautstärke",
                       "Volume da música", "संगीत की आवाज़", "음악 음량", "音楽の音量", "音乐音量"),
    "Effects volume": _t("Громкость звуков", "Гучність звуків", "Volume effets",
                         "Volumen de efectos", "Głośność efektów", "Effektlautstärke",
                         "Volume dos efeitos", "इफ़ेक्ट की आवाज़", "효과음 음량", "効果音の音量",
                         "音效音量"),
    "Sphere marker": _t("Указатель сфер", "Вказівник сфер", "Repère de sphère",
                        "Marcador de esfera", "Znacznik kul", "Kugelmarker",
                        "Marcador de esfera", "गोले का संकेत", "구체 표시", "球マーカー", "光球指示"),
    "Tilt sensitivity": _t("Чуткость наклона", "Чутливість нахилу", "Sensibilité gyro",
                           "Sensibilidad giro", "Czułość przechyłu", "Kippempfindlichkeit",
                           "Sensibilidade giro", "झुकाव संवेदनशीलता", "기울기 감도", "傾き感度",
                           "倾斜灵敏度"),
    "WIPE SAVED DATA": _t("СТЕРЕТЬ ДАННЫЕ", "СТЕРТИ ДАНІ", "TOUT EFFACER", "BORRAR DATOS",
                          "USUŃ DANE", "DATEN LÖSCHEN", "APAGAR DADOS", "डेटा मिटाएँ",
                          "데이터 삭제", "データを消去", "清除存档"),
    "Wipe saved data?": _t("Стереть все данные?", "Стерти всі дані?", "Tout effacer ?",
                           "¿Borrar los datos?", "Usunąć dane?", "Daten löschen?",
                           "Apagar os dados?", "सहेजा डेटा मिटाएँ?", "저장 데이터를 삭제할까요?",
                           "データを消去しますか？", "清除所有存档？"),
    "Your spheres, settings and controls go for good.": _t(
        "Сферы и все настройки пропадут навсегда.",
        "Сфери й усі налаштування зникнуть назавжди.",
        "Sphères et réglages seront perdus pour de bon.",
        "Tus esferas y ajustes se perderán para siempre.",
        "Kule i wszystkie ustawienia znikną na zawsze.",
        "Kugeln und alle Einstellungen sind dann weg.",
        "Suas esferas e ajustes serão apagados de vez.",
        "आपके गोले और सारी सेटिंग्स हमेशा के लिए मिट जाएँगी।",
        "구체와 모든 설정이 영구히 삭제됩니다.", "球と設定はすべて完全に消えます。",
        "你的光球和所有设置将被永久清除。"),
    "KEEP": _t("ОСТАВИТЬ", "ЗАЛИШИТИ", "GARDER", "CONSERVAR", "ZACHOWAJ", "BEHALTEN",
               "MANTER", "रखें", "유지", "残す", "保留"),
    "WIPE": _t("СТЕРЕТЬ", "СТЕРТИ", "EFFACER", "BORRAR", "USUŃ", "LÖSCHEN", "APAGAR",
               "मिटाएँ", "삭제", "消去", "清除"),
    # --- the first-start welcome -----------------------------------------------------------
    "Welcome, pilot!": _t("Привет, пилот!", "Вітаю, пілоте!", "Salut, pilote !",
                          "¡Hola, piloto!", "Witaj, pilocie!", "Hallo, Pilot!", "Olá, piloto!",
                          "स्वागत है, पायलट!", "환영해요, 파일럿!", "ようこそパイロット",
                          "欢迎你，飞行员！"),
    "Take off, then steer:": _t("Взлети и рули:", "Злітай і керуй:", "Décolle et pilote :",
                                "Despega y pilota:", "Wystartuj i steruj:",
                                "Abheben, dann lenken:", "Decole e pilote:",
                                "उड़ान भरो, फिर मोड़ो:", "이륙한 뒤 조종하세요:", "離陸したら操縦：",
                                "起飞后操控："),
    "CONTROLS shows how": _t("см. УПРАВЛЕНИЕ", "див. КЕРУВАННЯ", "voir COMMANDES",
                             "mira CONTROLES", "zobacz STEROWANIE", "siehe STEUERUNG",
                             "veja CONTROLES", "नियंत्रण में देखें", "조작 메뉴 참고", "操作で確認",
                             "详见操作"),
    "Fly through every": _t("Пролетай сквозь", "Пролітай крізь", "Traverse chaque",
                            "Atraviesa cada", "Przeleć przez", "Flieg durch jede",
                            "Atravesse cada", "हर चमकते गोले", "빛나는 구체를", "光る球を",
                            "穿过每一个"),
    "glowing sphere": _t("светящиеся сферы", "сяйливі сфери", "sphère lumineuse",
                         "esfera brillante", "każdą świecącą kulę", "leuchtende Kugel",
                         "esfera brilhante", "से होकर उड़ो", "모두 통과하세요", "すべて通り抜けよう",
                         "发光的球"),
    "Spheres refill the tank:": _t("Сферы — это топливо:", "Сфери — це пальне:",
                                   "Sphères = carburant :", "Esferas = gasolina:",
                                   "Kule tankują paliwo:", "Kugeln füllen den Tank:",
                                   "Esfera = combustível:", "गोले टंकी भरते हैं:",
                                   "구체는 연료를 채워요:", "球で燃料を補給：", "光球能补充燃料："),
    "never let it run dry": _t("не дай ему опустеть", "хай бак не порожніє",
                               "ne tombe jamais à sec", "no dejes que se vacíe",
                               "nie daj mu się skończyć", "lass ihn nie leer werden",
                               "não deixe secar", "इसे खाली मत होने दो", "연료가 바닥나지 않게",
                               "燃料切れに注意", "别让油箱见底"),
    "LET'S FLY": _t("ПОЛЕТЕЛИ", "ЛЕТИМО", "EN VOL", "¡A VOLAR!", "LECIMY", "LOS GEHT'S",
                    "VAMOS VOAR", "चलो उड़ें", "출발", "飛ぼう", "起飞"),
    # --- the level's end: the banner's words (LevelCompleteBanner writes them with the time
    # and the count), the menu's best time (BestTimeLabel), FINISH ------------------------
    "Time {}": _t("Время {}", "Час {}", "Temps {}", "Tiempo {}", "Czas {}", "Zeit {}",
                  "Tempo {}", "समय {}", "시간 {}", "タイム {}", "用时 {}"),
    "Spheres {}": _t("Сферы {}", "Сфери {}", "Sphères {}", "Esferas {}", "Kule {}",
                     "Kugeln {}", "Esferas {}", "गोले {}", "구체 {}", "球 {}", "光球 {}"),
    "Best {}": _t("Рекорд {}", "Рекорд {}", "Record {}", "Récord {}", "Rekord {}",
                  "Bestzeit {}", "Recorde {}", "सर्वश्रेष्ठ {}", "최고 기록 {}", "ベスト {}",
                  "最佳 {}"),
    "New best time!": _t("Новый рекорд!", "Новий рекорд!", "Nouveau record !",
                         "¡Nuevo récord!", "Nowy rekord!", "Neue Bestzeit!", "Novo recorde!",
                         "नया रिकॉर्ड!", "새 최고 기록!", "ベストタイム更新！", "新纪录！"),
    "Best time {}": _t("Лучшее время {}", "Найкращий час {}", "Meilleur temps {}",
                       "Mejor tiempo {}", "Najlepszy czas {}", "Bestzeit {}", "Melhor tempo {}",
                       "सबसे अच्छा समय {}", "최고 기록 {}", "ベストタイム {}", "最佳用时 {}"),
    "FINISH": _t("ЗАКОНЧИТЬ", "ЗАВЕРШИТИ", "TERMINER", "TERMINAR", "ZAKOŃCZ", "BEENDEN",
                 "ENCERRAR", "समाप्त करें", "끝내기", "終わる", "结束"),
    # --- a crash or the bounds (ResetFeedback), the marker's metres (SphereMarker) ------------
    "Crashed!": _t("Авария!", "Аварія!", "Crash !", "¡Choque!", "Rozbity!", "Abgestürzt!",
                   "Batida!", "टक्कर!", "충돌!", "クラッシュ！", "坠毁！"),
    "Out of bounds: back to the runway": _t(
        "За границей: назад на полосу", "За межами: назад на смугу",
        "Hors zone : retour à la piste", "Fuera de límites: de vuelta a la pista",
        "Poza strefą: powrót na pas", "Außerhalb: zurück zur Startbahn",
        "Fora dos limites: de volta à pista", "सीमा से बाहर: रनवे पर वापस",
        "구역 이탈: 활주로로 복귀", "範囲外：滑走路に戻ります", "超出范围：返回跑道"),
    "{} m": _t("{} м", "{} м", "{} m", "{} m", "{} m", "{} m", "{} m", "{} मी", "{} m",
               "{} m", "{} 米"),
    # --- the game-completed screen's way home and out, the reminder (Notification) -------
    "HOME": _t("НАЧАЛО", "ПОЧАТОК", "ACCUEIL", "INICIO", "START", "START", "INÍCIO", "होम",
               "홈", "ホーム", "主页"),
    "EXIT": _t("ВЫХОД", "ВИХІД", "QUITTER", "SALIR", "WYJDŹ", "BEENDEN", "SAIR", "बाहर",
               "나가기", "終了", "退出"),
    "Hey buddy, get behind the wheel and fly!": _t(
        "Эй, пилот, пора за штурвал — летим!", "Гей, пілоте, час до штурвала — летимо!",
        "Hé, pilote, reprends les commandes et vole !",
        "¡Eh, piloto, ponte a los mandos y vuela!", "Hej, pilocie, siadaj za stery i leć!",
        "Hey, ab ans Steuer und los geht's!", "Ei, piloto, assuma o comando e voe!",
        "अरे दोस्त, कॉकपिट में बैठो और उड़ान भरो!", "이봐, 조종석에 앉아 날아올라!",
        "さあ、操縦席に戻って飛ぼう！", "嘿，伙伴，快来驾驶飞机吧！"),
}


# The words of the platform's own panels (the ad card, the leaderboard card, the toasts):
# the panels write them in English, and every scene carries them in its PanelWords
# (PanelWordsLanguage), which the panels ask. "{}" is where a panel puts its number.
# The ad card's "AD" badge stays as it is, like a sign, and so does the advertised
# product's name ("Paperwing Premium Skies"), as an advertiser writes it.
PANEL_WORDS = {
    "Advertisement": _t("Реклама", "Реклама", "Publicité", "Anuncio", "Reklama", "Werbung",
                        "Anúncio", "विज्ञापन", "광고", "広告", "广告"),
    "Brighter clouds, longer trails. Click to learn more!": _t(
        "Ярче облака, длиннее следы. Нажмите и узнайте!",
        "Яскравіші хмари, довші сліди. Натисніть!",
        "Nuages plus vifs, traînées plus longues. Cliquez !",
        "Nubes más vivas, estelas más largas. ¡Pulsa aquí!",
        "Jaśniejsze chmury, dłuższe smugi. Kliknij!",
        "Hellere Wolken, längere Streifen. Klick für mehr!",
        "Nuvens mais vivas, rastros mais longos. Clique!",
        "चमकीले बादल, लंबी धारियाँ। और जानने को क्लिक करें!",
        "더 밝은 구름, 더 긴 비행운. 클릭해서 알아보세요!",
        "明るい雲、長い飛行機雲。クリックで詳しく！",
        "更亮的云，更长的尾迹。点击了解更多！"),
    "Reward in {} s": _t("Награда через {} с", "Нагорода через {} с", "Récompense dans {} s",
                         "Recompensa en {} s", "Nagroda za {} s", "Belohnung in {} s",
                         "Recompensa em {} s", "{} सेकंड में इनाम", "{}초 후 보상",
                         "あと{}秒で報酬", "{} 秒后获得奖励"),
    "Reward earned!": _t("Награда получена!", "Нагороду отримано!", "Récompense gagnée !",
                         "¡Recompensa obtenida!", "Nagroda zdobyta!", "Belohnung erhalten!",
                         "Recompensa ganha!", "इनाम मिल गया!", "보상 획득!", "報酬を獲得！",
                         "已获得奖励！"),
    # On a 240-wide button beside its icon: German says "done".
    "CLOSE": _t("ЗАКРЫТЬ", "ЗАКРИТИ", "FERMER", "CERRAR", "ZAMKNIJ", "FERTIG", "FECHAR",
                "बंद करें", "닫기", "閉じる", "关闭"),
    "Leaderboard": _t("Таблица лидеров", "Таблиця лідерів", "Classement", "Clasificación",
                      "Ranking", "Bestenliste", "Classificação", "लीडरबोर्ड", "리더보드",
                      "ランキング", "排行榜"),
    "No scores yet: collect some spheres!": _t(
        "Пока нет результатов: соберите сферы!", "Ще немає результатів: зберіть сфери!",
        "Pas encore de score : ramassez des sphères !", "Aún no hay puntos: ¡recoge esferas!",
        "Brak wyników: zbierz kilka kul!", "Noch keine Punkte: sammle Kugeln!",
        "Ainda sem pontos: colete esferas!", "अभी कोई स्कोर नहीं: कुछ गोले इकट्ठा करें!",
        "아직 점수가 없어요: 구체를 모아 보세요!", "まだスコアがありません。球を集めよう！",
        "还没有分数：去收集球体吧！"),
    "Invitation copied to the clipboard": _t(
        "Приглашение скопировано в буфер обмена", "Запрошення скопійовано в буфер обміну",
        "Invitation copiée dans le presse-papiers", "Invitación copiada al portapapeles",
        "Zaproszenie skopiowane do schowka", "Einladung in die Zwischenablage kopiert",
        "Convite copiado para a área de transferência", "निमंत्रण क्लिपबोर्ड पर कॉपी हो गया",
        "초대장이 클립보드에 복사되었습니다", "招待をクリップボードにコピーしました",
        "邀请已复制到剪贴板"),
}


def panel_words_object():
    """The scene's PanelWords: one PanelWord for each of PANEL_WORDS, and the
    PanelWordsLanguage that hands them to the platform's panels."""
    comps = [{"type": "PanelWordsLanguage"}]
    for english, words in PANEL_WORDS.items():
        comp = {"type": "PanelWord", "english": english}
        for code in FIELDS:
            comp["text" + code] = english if code == "Eng" else words[code]
        comps.append(comp)
    return {"name": "PanelWords", "components": comps}


def _pattern(key):
    """A key with {n} as a regular expression that reads the number."""
    return re.compile("^" + re.escape(key).replace(r"\{n\}", r"(\d+)") + "$")


_PATTERNS = [(_pattern(k), k) for k in TRANSLATIONS if "{n}" in k]


def texts(english, context=None):
    """The twelve texts of an English label, by code, or None when there is no
    translation. A context picks the entry "ENGLISH|context" for words that mean something
    else elsewhere (the quality's LOW is not the fuel gauge's)."""
    if context:
        if english + "|" + context not in TRANSLATIONS:
            return None
        out = {"Eng": english}
        out.update(TRANSLATIONS[english + "|" + context])
        return out
    key, number = english, None
    if english not in TRANSLATIONS:
        for pattern, k in _PATTERNS:
            m = pattern.match(english)
            if m:
                key, number = k, m.group(1)
                break
        else:
            return None
    out = {"Eng": english}
    for code, words in TRANSLATIONS[key].items():
        out[code] = words.replace("{n}", number) if number is not None else words
    return out


def text_language(english, context=None):
    """The TextLanguage component of a label, or None when there is no translation."""
    words = texts(english, context)
    if words is None:
        return None
    comp = {"type": "TextLanguage"}
    for code in FIELDS:
        comp["text" + code] = words[code]
    return comp


# Words that components write into labels from code, by component type: (field, the
# operation that takes the translated words, the English words, the field naming the
# label that shows them or None for the label on the component's own object). A "{}" in
# the words is where the component puts its number. Each gets a WordsLanguage beside the
# component, and the labels they fill are not translated on their own.
CODE_WORDS = {
    "PitchHint": [("words", "SetWords", "W nose down, S nose up", None),
                  ("invertedWords", "SetInvertedWords", "W nose up, S nose down", None)],
    "LevelCompleteBanner": [("timeWords", "SetTimeWords", "Time {}", "timeText"),
                            ("spheresWords", "SetSpheresWords", "Spheres {}", "spheresText"),
                            ("bestWords", "SetBestWords", "Best {}", "bestText"),
                            ("newBestWords", "SetNewBestWords", "New best time!", "bestText")],
    "BestTimeLabel": [("words", "SetWords", "Best time {}", None)],
    "ResetFeedback": [("crashWords", "SetCrashWords", "Crashed!", "line"),
                      ("boundsWords", "SetBoundsWords", "Out of bounds: back to the runway",
                       "line")],
    "SphereMarker": [("distanceWords", "SetDistanceWords", "{} m", "distanceText")],
    "Notification": [("text", "SetText", "Hey buddy, get behind the wheel and fly!", None)],
}


def words_language(path, type_name, field, setter, english, label, comp):
    """The WordsLanguage handing a component's words to it, or None without a translation."""
    words = texts(english)
    if words is None:
        return None
    out = {"type": "WordsLanguage",
           "onLanguage": [{"target": path, "call": type_name + "." + setter}]}
    if label and comp.get(label):
        out["labels"] = [comp[label]]
    for code in FIELDS:
        out["text" + code] = words[code]
    return out


def translate(objects, scene, missing):
    """Adds a TextLanguage beside every translatable TextLabel of the objects (and their
    children), and a WordsLanguage beside every component that writes words into a label
    (CODE_WORDS); labels with a language hint of their own, or already translated or written
    by a component, are left alone. Appends "scene: path: text" to `missing` for each
    label or words without a translation."""
    def walk(obj, path):
        path = path + "/" + obj.get("name", "?") if path else obj.get("name", "?")
        comps = obj.get("components", [])
        types = {c.get("type") for c in comps}
        added = []
        for c in comps:
            for field, setter, english, label in CODE_WORDS.get(c.get("type"), []):
                if types & {"WordsLanguage"}:
                    break
                c.setdefault(field, english)
                comp = words_language(path, c["type"], field, setter, c[field], label, c)
                if comp is None:
                    missing.append("%s: %s: %s.%s: %s" % (scene, path, c["type"], field,
                                                          c[field]))
                else:
                    added.append(comp)
        for c in comps:
            if c.get("type") != "TextLabel":
                continue
            context = c.pop("_context", None)
            if "language" in c:
                continue
            if types & ({"TextLanguage", "TotalSpheres"} | set(CODE_WORDS)):
                continue
            words = c.get("text", "")
            if words in UNTRANSLATED or not re.search(r"[^\W\d_]", words):
                continue
            comp = text_language(words, context)
            if comp is None:
                missing.append("%s: %s: %s" % (scene, path, words))
            else:
                comps.append(comp)
        comps.extend(added)
        for child in obj.get("children", []):
            walk(child, path)
    for obj in objects:
        walk(obj, "")
    return objects
