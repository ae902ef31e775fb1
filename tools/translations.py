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
}


def _pattern(key):
    """A key with {n} as a regular expression that reads the number."""
    return re.compile("^" + re.escape(key).replace(r"\{n\}", r"(\d+)") + "$")


_PATTERNS = [(_pattern(k), k) for k in TRANSLATIONS if "{n}" in k]


def texts(english):
    """The twelve texts of an English label, by code, or None when there is no
    translation."""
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


def text_language(english):
    """The TextLanguage component of a label, or None when there is no translation."""
    words = texts(english)
    if words is None:
        return None
    comp = {"type": "TextLanguage"}
    for code in FIELDS:
        comp["text" + code] = words[code]
    return comp


def translate(objects, scene, missing):
    """Adds a TextLanguage beside every translatable TextLabel of the objects (and their
    children); labels with a language hint of their own, or already translated or written
    by a component, are left alone. Appends "scene: path: text" to `missing` for each
    label without a translation."""
    def walk(obj, path):
        path = path + "/" + obj.get("name", "?") if path else obj.get("name", "?")
        comps = obj.get("components", [])
        types = {c.get("type") for c in comps}
        for c in comps:
            if c.get("type") != "TextLabel" or "language" in c:
                continue
            if types & {"TextLanguage", "TotalSpheres"}:
                continue
            words = c.get("text", "")
            if words in UNTRANSLATED or not re.search(r"[^\W\d_]", words):
                continue
            comp = text_language(words)
            if comp is None:
                missing.append("%s: %s: %s" % (scene, path, words))
            else:
                comps.append(comp)
        for child in obj.get("children", []):
            walk(child, path)
    for obj in objects:
        walk(obj, "")
    return objects
