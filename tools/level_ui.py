"""The menus and HUD of the game's scenes, for tools/make_levels.py.

Everything is laid out on the 1920x1080 reference canvas (the canvas scales with the
smaller of the screen's ratios, so this fits any screen from a phone to 4K): the HUD pinned
to the corners, the menus centred. One palette and one type scale:

    orange primary buttons, deep navy translucent panels, white text with a drop shadow,
    a cyan accent, coral-red for low fuel; 96 titles, 56 button captions, 40 body text,
    32 small HUD text.

Sprite names are the canvas renderer's procedural shapes and icons ("" is a plain
rectangle).
"""

# --- palette and type scale ----------------------------------------------------------------

WHITE = (1, 1, 1, 1)
ORANGE = (0.98, 0.56, 0.2, 1)
NAVY = (0.06, 0.09, 0.2, 0.82)
NAVY_SOLID = (0.06, 0.09, 0.2, 1)
CYAN = (0.35, 0.86, 0.96, 1)
CORAL = (0.94, 0.3, 0.22, 1)
# The face of a secondary button on a navy card.
SECONDARY_FACE = (0.2, 0.26, 0.42, 1)
SHADOW = (0, 0, 0, 0.35)

TITLE_SIZE = 96
BUTTON_SIZE = 56
BODY_SIZE = 40
SMALL_SIZE = 32
# A level's hint under the title: at most as wide as the room between the instructions
# panel (its left edge 320 units right of the middle at 16:9) and the same on the left.
HINT_SIZE = 28
HINT_WIDTH = 640

TITLE = "Paperwing"

# What the instructions and the controls panel tell, as content/input/bindings.json binds it.
KEYS = [(["W", "S"], "pitch"), (["A", "D"], "roll"), (["Q", "E"], "yaw"),
        (["Space"], "air brake")]
# Which way the pitch keys turn the nose (a PitchHint follows the inverse-pitch setting).
PITCH_WORDS = "W nose down, S nose up"
PITCH_INVERTED = "W nose up, S nose down"
GOAL = ["Collect every glowing sphere", "before the fuel runs out"]

# The language menu, in LocalizationManager's order: the code its button stores, the
# language's own name in its own script, and the language hint of that name's label.
LANGUAGES = [("Ru", "Русский", "ru"), ("Eng", "English", "en"), ("Fr", "Français", "fr"),
             ("Esp", "Español", "es"), ("Uk", "Українська", "uk"), ("Pol", "Polski", "pl"),
             ("Ge", "Deutsch", "de"), ("Pr", "Português", "pt"), ("Ind", "हिन्दी", "hi"),
             ("Kr", "한국어", "ko"), ("Jp", "日本語", "ja"), ("Ch", "中文", "zh-CN")]


# --- building blocks -----------------------------------------------------------------------


def rect(anchor, pos, size, pivot=None):
    """A RectTransform pinned at one anchor point of its parent."""
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos),
            "sizeDelta": list(size)}


def stretch(inset=0, offset=(0, 0)):
    """A RectTransform filling its parent, `inset` units in from every edge."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": list(offset), "sizeDelta": [-2 * inset, -2 * inset]}


def image(name, where, sprite="", color=WHITE, children=(), raycast=False, **fields):
    comp = {"type": "Image"}
    if sprite:
        comp["sprite"] = sprite
    if tuple(color) != WHITE:
        comp["color"] = list(color)
    comp["raycastTarget"] = raycast
    comp.update(fields)
    obj = {"name": name, "components": [where, comp]}
    if children:
        obj["children"] = list(children)
    return obj


def label(words, size, color=WHITE, bold=False, shadow=None, alignment="MiddleCenter",
          enabled=True, language=None):
    """A TextLabel component; the shadow grows with the size unless given. A label with a
    language hint is not translated (the language menu's names)."""
    if shadow is None:
        shadow = 4 if size >= TITLE_SIZE else 3 if size >= BUTTON_SIZE else 2
    comp = {"type": "TextLabel", "text": words, "fontSize": size, "alignment": alignment}
    if language:
        comp["language"] = language
    if tuple(color) != WHITE:
        comp["color"] = list(color)
    if bold:
        comp["bold"] = True
    if shadow:
        comp["shadow"] = shadow
    comp["raycastTarget"] = False
    if not enabled:
        comp["enabled"] = False
    return comp


def text(name, anchor, pos, size, words, font_size, color=WHITE, enabled=True,
         alignment="MiddleCenter", bold=False, shadow=None):
    return {"name": name, "components": [rect(anchor, pos, size),
                                         label(words, font_size, color, bold, shadow, alignment,
                                               enabled)]}


def call(target, what, arg=None):
    """A scene call; arg is a fixed value for an operation that takes one (a toggle's calls
    without it get the toggle's new value)."""
    if arg is None:
        return {"target": target, "call": what}
    return {"target": target, "call": what, "arg": arg}


def button(name, anchor, pos, size, calls, caption, color=ORANGE, extra=(), icon=None,
           caption_size=None):
    """A pill button: its own picture is the drop shadow (it takes the clicks), then the
    face, an icon at the left and the caption."""
    h = size[1]
    caption_size = caption_size or (BUTTON_SIZE if h >= 120 else BODY_SIZE)
    children = [image(name + "Face", stretch(10, (0, 4)), "pill", color)]
    text_offset = 0
    if icon:
        children.append(image(name + "Icon", rect((0, 0.5), (h * 0.42, 4), (h * 0.5, h * 0.5),
                                                  (0.5, 0.5)), icon))
        text_offset = h * 0.22
    children.append({"name": name + "Caption",
                     "components": [stretch(0, (text_offset, 4)),
                                    label(caption, caption_size, bold=True)]})
    return {"name": name,
            "components": [rect(anchor, pos, size),
                           {"type": "Image", "sprite": "soft_shadow", "color": list(SHADOW)},
                           *extra, {"type": "Button", "onClick": calls}],
            "children": children}


def round_button(name, anchor, pos, diameter, calls, icon, extra=()):
    """A round icon button: a shadow disc that takes the clicks, a navy face with a thin
    cyan ring, and the icon."""
    return {"name": name,
            "components": [rect(anchor, pos, (diameter, diameter)),
                           {"type": "Image", "sprite": "circle", "color": list(SHADOW)},
                           *extra, {"type": "Button", "onClick": calls}],
            "children": [image(name + "Face", stretch(4, (0, 4)), "circle", NAVY_SOLID),
                         image(name + "Ring", stretch(4, (0, 4)), "ring_thin", CYAN),
                         image(name + "Icon", stretch(diameter * 0.27, (0, 4)), icon)]}


def panel(name, children, active=True, dim=None, extra=()):
    """A full-screen layer with its canvas group, optionally dimming what lies beneath."""
    comps = [stretch(), {"type": "CanvasGroup"}, *extra]
    if dim is not None:
        comps.insert(1, {"type": "Image", "color": [0, 0, 0, dim]})
    obj = {"name": name, "components": comps, "children": children}
    if not active:
        obj["active"] = False
    return obj


def card(name, size, pos=(0, 0)):
    """A navy rounded card with a soft shadow, centred; what it holds are its later
    siblings, so their paths stay short (Canvas/PausePanel/ResumeButton)."""
    w, h = size
    return image(name + "Shadow", rect((0.5, 0.5), (pos[0], pos[1] - 8), (w + 40, h + 40)),
                 "soft_shadow", SHADOW,
                 children=[image(name, rect((0.5, 0.5), (0, 8), size), "rounded", NAVY)])


def key_row(name, y, keys, words, left=40, anchor=(0, 1)):
    """Key caps with their letters, then what they do, centred on height y."""
    parts = []
    x = left
    for k in keys:
        width = 56 if len(k) == 1 else 150
        parts.append(image(name + k, rect(anchor, (x, y), (width, 56), (0, 0.5)), "key_cap",
                           children=[{"name": name + k + "Label",
                                      "components": [stretch(),
                                                     label(k, SMALL_SIZE, bold=True)]}]))
        x += width + 12
    if words == "pitch":
        # The pitch row says which way the nose goes, in smaller words to fit.
        parts.append({"name": name + "Words",
                      "components": [rect(anchor, (left + 148, y), (400, 56), (0, 0.5)),
                                     label(PITCH_WORDS, SMALL_SIZE, alignment="MiddleLeft"),
                                     {"type": "PitchHint", "words": PITCH_WORDS,
                                      "invertedWords": PITCH_INVERTED}]})
        return parts
    parts.append({"name": name + "Words",
                  "components": [rect(anchor, (left + 180, y), (300, 56), (0, 0.5)),
                                 label(words, BODY_SIZE, alignment="MiddleLeft")]})
    return parts


SLATE = SECONDARY_FACE


def chip(path, pos, size, caption, calls, group, caption_size=BODY_SIZE, context=None):
    """A radio chip of a group: a slate pill that takes the clicks, and an orange face that
    the toggle shows while it is on, under its caption. `path` is the chip's own path in
    the scene; `context` tells the translations which of a caption's meanings it has."""
    words = label(caption, caption_size, bold=True)
    if context:
        words["_context"] = context
    name = path.rsplit("/", 1)[1]
    return {"name": name,
            "components": [rect((0.5, 0.5), pos, size),
                           {"type": "Image", "sprite": "pill", "color": list(SLATE)},
                           {"type": "Toggle", "group": group, "graphic": path + "/" + name + "On",
                            "onValueChanged": calls}],
            "children": [
                image(name + "On", stretch(0), "pill", ORANGE),
                {"name": name + "Caption",
                 "components": [stretch(0, (0, 2)), words]}]}


def checkbox(path, pos, calls, size=72):
    """An on/off box: a slate rounded square that takes the clicks, with an orange check
    mark the toggle shows while it is on."""
    name = path.rsplit("/", 1)[1]
    return {"name": name,
            "components": [rect((0.5, 0.5), pos, (size, size)),
                           {"type": "Image", "sprite": "rounded", "color": list(SLATE)},
                           {"type": "Toggle", "graphic": path + "/" + name + "Check",
                            "onValueChanged": calls}],
            "children": [image(name + "Check", stretch(size * 0.14), "icon_check", ORANGE)]}


def row_label(name, pos, words, width=340, size=BODY_SIZE):
    """A left-aligned label whose left edge is at pos."""
    return {"name": name, "components": [rect((0.5, 0.5), pos, (width, 64), (0, 0.5)),
                                         label(words, size, alignment="MiddleLeft")]}


def back_button(panel_path, pos, main_menu=None, pause_menu="Canvas/PausePanel", to=None):
    """The round back button of a sub-panel: back to the main menu before the level has
    started and to the pause panel after (BackButton), or always to `to`."""
    if to is not None:
        extra = [{"type": "CrossFadeCanvasGroups", "fromGroup": panel_path, "toGroup": to}]
        what = "CrossFadeCanvasGroups.Activate"
    else:
        extra = [{"type": "CrossFadeCanvasGroups", "fromGroup": panel_path},
                 {"type": "BackButton", "mainMenu": main_menu or MENU, "pauseMenu": pause_menu}]
        what = "BackButton.Activate"
    return round_button("BackButton", (0.5, 0.5), pos, 96, [call(panel_path + "/BackButton", what)],
                        "icon_back", extra=extra)


# --- the main menu -------------------------------------------------------------------------

MENU = "Canvas/MainMenu"
ROW = MENU + "/SecondaryRow"
ROUND_BUTTONS = [("MoreButton", "icon_settings", "othrButton"),
             ("LeaderboardButton", "icon_leaderboard", "leaderButton"),
             ("ExitButton", "icon_exit", "exitButton"),
             ("FaqButton", "icon_faq", "faqButton"),
             ("ShareButton", "icon_share", "shareButton")]


# What the round buttons do: the settings screen, Exit quits, the leaderboard reports the
# lifetime spheres and then signs in and shows the board, FAQ opens its page; share is
# wired by its own component.
LEADERBOARD = ROW + "/LeaderboardButton"
ROUND_CALLS = {
    "MoreButton": [call(ROW + "/MoreButton", "CrossFadeCanvasGroups.Activate")],
    "ExitButton": [call(ROW + "/ExitButton", "ExitApp.Exit")],
    "LeaderboardButton": [call(LEADERBOARD, "Tap.AddCoins"),
                          call(LEADERBOARD, "Tap.ShowLeaderBoard")],
    "FaqButton": [call(MENU, "InAppReview.FAQ")],
}
ROUND_EXTRA = {
    "MoreButton": [{"type": "CrossFadeCanvasGroups", "fromGroup": MENU,
                    "toGroup": "Canvas/SettingsPanel"}],
    "ExitButton": [{"type": "ExitApp"}],
    "LeaderboardButton": [{"type": "Tap"}],
    "ShareButton": [{"type": "ShareButton", "shareButton": ROW + "/ShareButton"}],
}


def score_side_controls():
    """Beside the sphere count, fading with it: rate the game (the store page) and watch
    a rewarded ad (the stand-in's card; the reward is only logged)."""
    secondary = (0.2, 0.26, 0.42, 1)
    rate = button("RateButton", (0, 0.5), (-24, 0), (270, 80),
                  [call(MENU, "InAppReview.Rate")], "RATE", color=secondary, icon="icon_star",
                  caption_size=SMALL_SIZE)
    rate["components"][0]["pivot"] = [1, 0.5]
    ad_path = MENU + "/ScoreText/WatchAdButton"
    watch = button("WatchAdButton", (1, 0.5), (124, 0), (300, 80),
                   [call(ad_path, "ZentraAdsRewarded.ShowAd")], "WATCH AD", color=secondary,
                   icon="icon_play", caption_size=SMALL_SIZE,
                   extra=[{"type": "ZentraAdsRewarded"}])
    watch["components"][0]["pivot"] = [0, 0.5]
    return [rate, watch]


def menu_references():
    """What the menu's fade-in and fade-out act on."""
    refs = {"playButton": MENU + "/PlayButton", "controlsButton": MENU + "/ControlsButton",
            "gameLogoImage": MENU + "/GameLogo", "instructionsImage": MENU + "/Instructions"}
    for name, _, field in ROUND_BUTTONS:
        refs[field] = ROW + "/" + name
    refs["scoreText"] = MENU + "/ScoreText"
    refs["languageButton"] = MENU + "/LanguageMenuButton"
    return refs


def instructions():
    """How to fly: the keys and the goal, on a navy panel right of Play. The parts fade
    with the panel's own picture (CompositeImage)."""
    rows = [{"name": "InstructionsTitle",
             "components": [rect((0.5, 1), (0, -48), (480, 56), (0.5, 0.5)),
                            label("How to fly", BODY_SIZE, CYAN, bold=True)]}]
    for i, (keys, words) in enumerate(KEYS):
        rows += key_row("Key%d" % i, -124 - 76 * i, keys, words)
    rows.append(image("GoalIcon", rect((0, 0), (40, 66), (48, 48), (0, 0.5)), "icon_sphere",
                      CYAN))
    for i, line in enumerate(GOAL):
        rows.append({"name": "Goal%d" % (i + 1),
                     "components": [rect((0, 0), (104, 86 - 40 * i), (470, 40), (0, 0.5)),
                                    label(line, SMALL_SIZE, alignment="MiddleLeft")]})
    obj = image("Instructions", rect((1, 0.5), (-40, 10), (600, 520), (1, 0.5)), "rounded",
                NAVY, children=rows)
    obj["components"].append({"type": "CompositeImage"})
    return obj


def main_menu(level):
    logo = image("GameLogo", rect((0.5, 1), (0, -150), (190, 190), (0.5, 0.5)), "logo",
                 children=[
                     {"name": "Title", "components": [rect((0.5, 0), (0, -75), (1000, 120),
                                                           (0.5, 0.5)),
                                                      label(TITLE, TITLE_SIZE, bold=True)]},
                     {"name": "LevelName", "components": [rect((0.5, 0), (0, -170), (1000, 56),
                                                               (0.5, 0.5)),
                                                          label(level["title"], BODY_SIZE, CYAN,
                                                                bold=True)]},
                     # No wider than the room left of the instructions panel at 16:9.
                     {"name": "Hint", "components": [rect((0.5, 0), (0, -222), (HINT_WIDTH, 48),
                                                          (0.5, 0.5)),
                                                     label(level["hint"], HINT_SIZE)]},
                     # The level's stored best time; empty until there is one.
                     {"name": "BestTime", "components": [rect((0.5, 0), (0, -268), (1000, 44),
                                                              (0.5, 0.5)),
                                                         label("", SMALL_SIZE, CYAN, bold=True,
                                                               enabled=False),
                                                         {"type": "BestTimeLabel"}]}])
    logo["components"].append({"type": "CompositeImage"})
    group = {"type": "CanvasGroup"}
    play = button("PlayButton", (0.5, 0.5), (0, -50), (460, 140),
                  [call("Level", "UIEventsPublisher.PublishPlay"),
                   call("Canvas", "panel_start.ClosePanel")], "PLAY", extra=[group],
                  icon="icon_play")
    controls = button("ControlsButton", (0.5, 0.5), (0, -200), (400, 104),
                      [call(MENU + "/ControlsButton", "CrossFadeCanvasGroups.Activate")],
                      "CONTROLS", color=NAVY_SOLID, icon="icon_controls",
                      extra=[group, {"type": "CrossFadeCanvasGroups", "fromGroup": MENU,
                                     "toGroup": "Canvas/ControlsPanel"}])
    row = [round_button(name, (0.5, 0.5), (136 * (i - 2), 0), 104, ROUND_CALLS.get(name, []),
                        icon, extra=[group] + ROUND_EXTRA.get(name, []))
           for i, (name, icon, _) in enumerate(ROUND_BUTTONS)]
    score = image("ScoreText", rect((0.5, 0), (0, 200), (560, 64), (0.5, 0.5)), "pill", NAVY,
                  children=[image("ScoreIcon", rect((0, 0.5), (36, 0), (40, 40), (0.5, 0.5)),
                                  "icon_sphere", CYAN),
                            {"name": "ScoreLabel",
                             "components": [stretch(0, (20, 0)),
                                            label("TOTAL SCORE", BODY_SIZE, bold=True),
                                            {"type": "TotalSpheres",
                                             "text": MENU + "/ScoreText/ScoreLabel"}]},
                            *score_side_controls()])
    score["components"].append(group)
    score["children"].append(sound_switch())
    # The store page and the FAQ (the rate control and the FAQ button call it).
    menu = panel("MainMenu", [
        logo, play, controls, instructions(), score, language_menu_button(), start_panel(),
        {"name": "SecondaryRow", "components": [rect((0.5, 0), (0, 90), (700, 104),
                                                     (0.5, 0.5))],
         "children": row},
    ])
    menu["components"].append({"type": "InAppReview"})
    return menu


# --- the language menu ---------------------------------------------------------------------

LANGUAGE_PANEL = "Canvas/LanguagePanel"


def language_name_button(path, anchor, pos, size, from_group):
    """A button captioned with the current language's own name that opens the language
    menu from from_group; the menu's back button returns there."""
    name = path.rsplit("/", 1)[1]
    obj = button(name, anchor, pos, size, [call(path, "CrossFadeCanvasGroups.Activate")],
                 "English", color=NAVY_SOLID,
                 extra=[{"type": "CanvasGroup"},
                        {"type": "CrossFadeCanvasGroups", "fromGroup": from_group,
                         "toGroup": LANGUAGE_PANEL,
                         "returnVia": LANGUAGE_PANEL + "/BackButton"}])
    caption = obj["children"][-1]
    caption["components"].append({"type": "TextLanguage", **{
        "text" + code: own for code, own, _ in LANGUAGES}})
    return obj


def language_menu_button():
    """Top left of the main menu: the current language's own name, opening the menu."""
    obj = language_name_button(MENU + "/LanguageMenuButton", (0, 1), (40, -40), (340, 96), MENU)
    obj["components"][0]["pivot"] = [0, 1]
    return obj


def language_button(code, name, hint, pos):
    """A language of the menu: its name in its own script on a navy pill; the stored
    language's pill is orange with a check, and before any choice the system's language
    has a cyan rim, the suggestion one click takes."""
    path = LANGUAGE_PANEL + "/" + code + "Button"
    suggested = image("Suggested", stretch(3, (0, 4)), "pill", CYAN)
    suggested["active"] = False
    current = image("Current", stretch(10, (0, 4)), "pill", ORANGE,
                    children=[image("Check", rect((1, 0.5), (-46, 0), (40, 40), (0.5, 0.5)),
                                    "icon_check")])
    current["active"] = False
    return {"name": code + "Button",
            "components": [rect((0.5, 0.5), pos, (390, 104)),
                           {"type": "Image", "sprite": "soft_shadow", "color": list(SHADOW)},
                           {"type": "Button",
                            "onClick": [call(LANGUAGE_PANEL, "LocalizationManager." + code)]},
                           {"type": "LanguageButton", "code": code,
                            "currentMark": path + "/Current",
                            "suggestedMark": path + "/Suggested"}],
            "children": [suggested, image("Face", stretch(10, (0, 4)), "pill", SECONDARY_FACE),
                         current,
                         {"name": "Caption",
                          "components": [stretch(0, (0, 4)),
                                         label(name, BODY_SIZE, bold=True, language=hint)]}]}


def language_panel():
    """Twelve languages in three columns, each in its own script; back to where it was
    opened from (the main menu or the settings)."""
    buttons = [language_button(code, name, hint, (420 * (i % 3 - 1), 150 - 124 * (i // 3)))
               for i, (code, name, hint) in enumerate(LANGUAGES)]
    obj = panel("LanguagePanel", [
        card("LanguageCard", (1360, 720), (0, 30)),
        {"name": "LanguageTitle", "components": [rect((0.5, 0.5), (0, 300), (800, 120)),
                                                 label("Language", TITLE_SIZE, bold=True)]},
        *buttons,
        round_button("BackButton", (0.5, 0.5), (-592, 300), 96,
                     [call(LANGUAGE_PANEL + "/BackButton", "CrossFadeCanvasGroups.Activate")],
                     "icon_back",
                     extra=[{"type": "CrossFadeCanvasGroups", "fromGroup": LANGUAGE_PANEL,
                             "toGroup": MENU}]),
    ], active=False, dim=0.55)
    obj["components"].append({"type": "LocalizationManager"})
    return obj


def sound_switch():
    """Sound on and off, beside the score (and fading with it): the speaker turns the sound
    off, the crossed-out speaker turns it on again; Mute shows the one that fits the stored
    choice."""
    where = MENU + "/ScoreText/SoundSwitch"
    press = [call(where, "Mute.MuteButton")]
    on = round_button("SoundOnButton", (0.5, 0.5), (0, 0), 84, press, "icon_mute")
    on["active"] = False
    return {"name": "SoundSwitch",
            "components": [rect((1, 0.5), (24, 0), (84, 84), (0, 0.5)),
                           {"type": "Mute", "turnOff": where + "/SoundOffButton",
                            "turnOn": where + "/SoundOnButton"}],
            "children": [round_button("SoundOffButton", (0.5, 0.5), (0, 0), 84, press,
                                      "icon_sound"), on]}


def with_button_sounds(objects, prefix=""):
    """Every button and toggle under these objects clicks: a ButtonSound on it, playing
    the click on the scene's "SoundFX" source after what the control does (so turning the
    sound back on is heard). Returns the objects."""
    for obj in objects:
        if "name" not in obj:
            continue
        path = prefix + obj["name"]
        comps = obj.get("components", [])
        clicks = False
        for c in comps:
            if c.get("type") == "Button":
                c["onClick"] = list(c.get("onClick", [])) + [
                    call(path, "ButtonSound.PlaySound", arg=True)]
                clicks = True
            elif c.get("type") == "Toggle":
                # The toggle's own value: only switching it on clicks.
                c["onValueChanged"] = list(c.get("onValueChanged", [])) + [
                    call(path, "ButtonSound.PlaySound")]
                clicks = True
        if clicks and not any(c.get("type") == "ButtonSound" for c in comps):
            comps.append({"type": "ButtonSound", "sound": "click"})
        with_button_sounds(obj.get("children", []), path + "/")
    return objects


# --- the HUD -------------------------------------------------------------------------------

GAUGE = "Canvas/FuelGauge"


def _gauge_object(size, components, children):
    group = {"type": "CanvasGroup", "alpha": 0, "blocksPointer": False}
    return {"name": "FuelGauge",
            "components": [rect((0, 0), (40, 40), size, (0, 0)), group, *components],
            "children": children}


def _low_warning(where, with_word=True, color=NAVY_SOLID):
    """What tells a low tank apart without its colour: a warning sign (and the word LOW)
    on the low bar, hidden under the full bar until that fades away."""
    parts = [image("LowWarning", where, "icon_warning", color)]
    if with_word:
        parts.append({"name": "LowWord",
                      "components": [rect((0, 0.5), (62, 0), (150, 44), (0, 0.5)),
                                     label("LOW", SMALL_SIZE, color, bold=True, shadow=0,
                                           alignment="MiddleLeft")]})
    return parts


def circle_gauge():
    """A thick ring that empties clockwise from the top: a white ring over a coral one,
    with a warning sign on the coral ring just past the top, where the ring is always
    filled until the very end."""
    bar = dict(fillMethod="Radial360", fillOrigin=2, fillClockwise=True)
    return _gauge_object((240, 240), [
        {"type": "FuelProgressBarCircle", "barFuelFull": GAUGE + "/BarFuelFull",
         "barFuelLow": GAUGE + "/BarFuelLow"}], [
        image("Shadow", stretch(-6, (0, -6)), "circle", SHADOW),
        image("Track", stretch(), "circle", NAVY),
        image("BarFuelLow", stretch(10), "circle", CORAL, **bar,
              children=_low_warning(rect((0.5, 0.5), (35, 79), (40, 40), (0.5, 0.5)),
                                    with_word=False)),
        image("BarFuelFull", stretch(10), "circle", WHITE, **bar),
        image("Hole", rect((0.5, 0.5), (0, 0), (124, 124), (0.5, 0.5)), "circle", NAVY_SOLID),
        image("FuelIcon", rect((0.5, 0.5), (0, 21), (44, 44), (0.5, 0.5)), "icon_fuel"),
        {"name": "FuelWord", "components": [rect((0.5, 0.5), (0, -29), (110, 36), (0.5, 0.5)),
                                            label("FUEL", SMALL_SIZE, bold=True, shadow=0)]},
    ])


def dial_gauge():
    """A half-round dial: a white face over a coral one (upper halves of discs), dark tick
    marks, E on the left and F on the right, and the needle turning from F to E. The ticks
    (the arc_dial sprite) run from 94 to 116 units out from the centre, at 10, 30, ... 170
    degrees: E, F and the LOW sign sit inside them."""
    face = dict(fillMethod="Radial360", fillOrigin=3, fillClockwise=True, fillAmount=0.5)
    on_face = (0.5, 0)  # the dial's centre: the middle of the face's lower edge
    return _gauge_object((340, 240), [
        {"type": "FuelProgressBarDial", "barFuelFull": GAUGE + "/Face/BarFuelFull",
         "barFuelLow": GAUGE + "/Face/BarFuelLow", "dialHand": GAUGE + "/Face/DialHand"}], [
        image("Shadow", stretch(-10, (0, -6)), "soft_shadow", SHADOW),
        image("Backplate", stretch(), "rounded", NAVY),
        {"name": "Face", "components": [rect((0.5, 0), (0, 58), (280, 140), (0.5, 0))],
         "children": [
             image("BarFuelLow", rect(on_face, (0, 0), (280, 280), (0.5, 0.5)), "circle", CORAL,
                   **face, children=_low_warning(rect((0.5, 0.5), (0, 74), (36, 36),
                                                      (0.5, 0.5)), with_word=False) + [
                       {"name": "LowWord",
                        "components": [rect((0.5, 0.5), (0, 40), (116, 36), (0.5, 0.5)),
                                       label("LOW", SMALL_SIZE, NAVY_SOLID, bold=True,
                                             shadow=0)]}]),
             image("BarFuelFull", rect(on_face, (0, 0), (280, 280), (0.5, 0.5)), "circle",
                   WHITE, **face),
             image("Ticks", stretch(), "arc_dial", NAVY_SOLID),
             {"name": "Empty", "components": [rect((0, 0), (80, 34), (40, 40), (0.5, 0.5)),
                                              label("E", SMALL_SIZE, NAVY_SOLID, bold=True,
                                                    shadow=0)]},
             {"name": "Full", "components": [rect((1, 0), (-80, 34), (40, 40), (0.5, 0.5)),
                                             label("F", SMALL_SIZE, NAVY_SOLID, bold=True,
                                                   shadow=0)]},
             image("DialHand", rect(on_face, (0, 0), (26, 150), (0.5, 0.1)), "needle",
                   NAVY_SOLID),
             image("Hub", rect(on_face, (0, 0), (34, 34), (0.5, 0.5)), "circle", NAVY_SOLID)]},
        image("FuelIcon", rect((0.5, 0), (-34, 28), (36, 36), (0.5, 0.5)), "icon_fuel"),
        {"name": "FuelWord", "components": [rect((0.5, 0), (-6, 28), (150, 36), (0, 0.5)),
                                            label("FUEL", SMALL_SIZE, bold=True,
                                                  alignment="MiddleLeft")]},
    ])


def bar_gauge():
    """A horizontal bar: a white pill over a coral one, both as long as the tank is full,
    the slider's value moving their right edge; LOW and a warning sign at the track's left
    end, in white: hidden under the full bar while the tank is fuller, and still there, on
    the dark track, when the coral bar has shrunk to nothing."""
    bar = "Bar"
    return _gauge_object((580, 116), [
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
         "onValueChanged": [call(GAUGE, "SliderFill.UpdateFill"),
                            call(GAUGE, "FuelProgressBarRect.HandleSliderValueChanged")]},
        {"type": "SliderFill", "fillRect": GAUGE + "/Bar/BarFuelFull"},
        {"type": "FuelProgressBarRect", "barFuelFull": GAUGE + "/Bar/BarFuelFull",
         "barFuelLow": GAUGE + "/Bar/BarFuelLow"}], [
        image("Shadow", stretch(-10, (0, -6)), "soft_shadow", SHADOW),
        image("Backplate", stretch(), "rounded", NAVY),
        image("FuelIcon", rect((0, 0.5), (52, 0), (56, 56), (0.5, 0.5)), "icon_fuel"),
        image(bar, {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
                    "pivot": [0.5, 0.5], "anchoredPosition": [36, 0], "sizeDelta": [-120, 56]},
              "pill", (0.02, 0.04, 0.1, 0.9), children=[
                  image("BarFuelLow", stretch(), "pill", CORAL),
                  *_low_warning(rect((0, 0.5), (14, 0), (40, 40), (0, 0.5)), color=WHITE),
                  image("BarFuelFull", stretch(), "pill", WHITE)]),
    ])


GAUGES = {"circle": circle_gauge, "dial": dial_gauge, "bar": bar_gauge}


def sphere_marker():
    """The way to the nearest sphere: a ring round it, or an arrow on the edge, and its
    distance. Full-screen, so the marker's parts are placed from the lower-left corner."""
    marker = "Canvas/SphereMarker/"
    corner = (0, 0)
    ring = image("MarkerRing", rect(corner, (0, 0), (96, 96), (0.5, 0.5)), "ring", CYAN,
                 enabled=False)
    arrow = image("MarkerArrow", rect(corner, (0, 0), (72, 72), (0.5, 0.5)), "icon_play", CYAN,
                  enabled=False)
    distance = {"name": "MarkerDistance",
                "components": [rect(corner, (0, 0), (200, 48), (0.5, 0.5)),
                               label("", SMALL_SIZE, bold=True, enabled=False)]}
    return {"name": "SphereMarker",
            "components": [stretch(),
                           {"type": "SphereMarker", "ring": marker + "MarkerRing",
                            "arrow": marker + "MarkerArrow",
                            "distanceText": marker + "MarkerDistance"}],
            "children": [ring, arrow, distance]}


def hud(level):
    counter = label("0", BUTTON_SIZE, bold=True, alignment="MiddleRight", enabled=False)
    total = label("0", BODY_SIZE, bold=True, alignment="MiddleLeft", enabled=False)
    # The slash fades in with the icon, which the level progress shows at take-off.
    icon = image("PickupIcon", rect((0, 1), (40, -36), (72, 72), (0, 1)), "icon_sphere", CYAN,
                 enabled=False,
                 children=[{"name": "PickupsSlash",
                            "components": [rect((1, 0.5), (104, 0), (30, 72), (0, 0.5)),
                                           label("/", BODY_SIZE, bold=True)]}])
    icon["components"].append({"type": "CompositeImage"})
    # Shown from Play on, when the level start enables pausing: nothing to pause before.
    pause = round_button("PauseButton", (1, 1), (-40, -40), 112,
                         [call("Canvas/PauseButton", "PauseButton.Click")], "icon_pause",
                         extra=[{"type": "PauseButton"}])
    pause["active"] = False
    return [
        icon,
        {"name": "PickupsCurrent", "components": [rect((0, 1), (124, -36), (90, 72), (0, 1)),
                                                  counter]},
        {"name": "PickupsTotal", "components": [rect((0, 1), (248, -36), (90, 72), (0, 1)),
                                                total]},
        GAUGES[level["gauge"]](),
        sphere_marker(),
        pause,
    ]


# --- the pause, controls and fail panels -----------------------------------------------------


def pause_panel():
    pause = "Canvas/PausePanel"

    def to_panel(name, y, caption, icon, target):
        return button(name, (0.5, 0.5), (0, y), (460, 108),
                      [call(pause + "/" + name, "CrossFadeCanvasGroups.Activate")], caption,
                      color=SLATE, icon=icon,
                      extra=[{"type": "CrossFadeCanvasGroups", "fromGroup": pause,
                              "toGroup": target}])

    return panel("PausePanel", [
        card("PauseCard", (620, 760)),
        {"name": "PausedTitle", "components": [rect((0.5, 0.5), (0, 290), (560, 120)),
                                               label("Paused", TITLE_SIZE, bold=True)]},
        # Saves the run so far as a replay (the runner says when the run keeps none).
        round_button("SaveReplayButton", (0.5, 0.5), (262, 332), 72,
                     [call("Canvas/PausePanel/SaveReplayButton", "SaveReplayButton.Save")],
                     "icon_save", extra=[{"type": "SaveReplayButton"}]),
        button("ResumeButton", (0.5, 0.5), (0, 140), (460, 130),
               [call("Level", "PauseController.Unpause")], "RESUME", icon="icon_play"),
        button("RestartButton", (0.5, 0.5), (0, 4), (460, 108),
               [call(pause + "/RestartButton", "RestartLevelButton.Restart")],
               "RESTART", color=SLATE, icon="icon_restart",
               extra=[{"type": "RestartLevelButton"}]),
        to_panel("PauseControlsButton", -122, "CONTROLS", "icon_controls", CONTROLS),
        to_panel("PauseSettingsButton", -248, "SETTINGS", "icon_settings", SETTINGS),
        recentre_button(),
    ], active=False, dim=0.55)


CONTROLS = "Canvas/ControlsPanel"


def controls_panel():
    """The controls: the steering scheme and pitch inversion (the desktop row on a
    desktop, the phone row on a phone, ControlsSetting), then the keys. Its back button
    returns to the main menu before the level has started and to the pause panel after."""
    def handler(name):
        return [call(CONTROLS, "ControlsSetting." + name)]

    def scheme_row(row, choices, pitch_name):
        path = CONTROLS + "/" + row
        parts = [row_label(row + "Label", (-500, 210), "Steering")]
        for i, (name, caption, calls) in enumerate(choices):
            parts.append(chip(path + "/" + name, (-70 + 230 * i, 210), (210, 84), caption,
                              calls, path, caption_size=SMALL_SIZE))
        parts.append(checkbox(path + "/" + pitch_name, (-464, 110),
                              handler("OnInversePitchChanged")))
        parts.append(row_label(row + "PitchLabel", (-404, 110), "Invert pitch (up is down)",
                               width=600))
        return {"name": row, "components": [stretch(), {"type": "ToggleGroup"}],
                "children": parts}

    desktop = scheme_row("DesktopControls", [
        ("ClassicControls", "CLASSIC", handler("OnRollEnabledChanged")),
        ("MouseControls", "MOUSE", handler("OnMouseEnabledChanged")),
        ("CasualControls", "CASUAL", handler("OnCasualEnabledChanged"))], "InversePitch")
    mobile = scheme_row("MobileControls", [
        ("TiltControls", "TILT", handler("OnTiltEnabledChanged")),
        ("TouchControls", "TOUCH", [])], "InversePitch")
    rows = []
    for i, (keys, words) in enumerate(KEYS):
        rows += key_row("Key%d" % i, -20 - 72 * i, keys, words, left=-250, anchor=(0.5, 0.5))
    d = CONTROLS + "/DesktopControls/"
    m = CONTROLS + "/MobileControls/"
    return panel("ControlsPanel", [
        card("ControlsCard", (1160, 800), (0, 20)),
        {"name": "ControlsTitle", "components": [rect((0.5, 0.5), (0, 332), (720, 120)),
                                                 label("Controls", TITLE_SIZE, bold=True)]},
        desktop, mobile, *rows,
        back_button(CONTROLS, (-500, 334)),
    ], active=False, dim=0.55, extra=[{
        "type": "ControlsSetting", "classicControls": d + "ClassicControls",
        "mouseControls": d + "MouseControls", "casualControls": d + "CasualControls",
        "inversePitchStandalone": d + "InversePitch", "touchControls": m + "TouchControls",
        "tiltControls": m + "TiltControls", "inversePitchMobile": m + "InversePitch",
        "standaloneControls": CONTROLS + "/DesktopControls",
        "mobileControls": CONTROLS + "/MobileControls"}])


SETTINGS = "Canvas/SettingsPanel"
WIPE = "Canvas/WipePanel"


def slider(path, y, calls, release, lo, hi, value, whole=False, scale=1, suffix=""):
    """A slider a player drags or taps: a dark track, an orange fill up to the value, a
    white knob, and the value in words at its right ("80%"). `calls` run at each change
    (the value is heard or seen at once), `release` when the press ends (storing it).
    `path` is the slider's own path; its value label is its sibling <name>Value."""
    name = path.rsplit("/", 1)[1]
    at = 0 if hi == lo else (value - lo) / (hi - lo)
    fill = {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [at, 0.5],
            "pivot": [0, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 16]}
    knob = rect((at, 0.5), (0, 0), (48, 48), (0.5, 0.5))
    track = {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
             "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 16]}
    value_path = path.rsplit("/", 1)[0] + "/" + name + "Value"
    return [{"name": name,
             # The whole height takes the finger, not only the thin track.
             "components": [rect((0.5, 0.5), (150, y), (240, 72)),
                            {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
                            {"type": "Slider", "minValue": lo, "maxValue": hi, "value": value,
                             "wholeNumbers": whole, "onValueChanged": calls,
                             "onRelease": release, "fillRect": path + "/Fill",
                             "handleRect": path + "/Knob"},
                            {"type": "SliderValueText", "text": value_path, "scale": scale,
                             "suffix": suffix}],
             "children": [image("Track", track, "pill", (0.02, 0.04, 0.1, 0.9)),
                          image("Fill", fill, "pill", ORANGE),
                          image("Knob", knob, "circle", WHITE,
                                children=[image("KnobRing", stretch(0), "ring_thin", ORANGE)])]},
            {"name": name + "Value",
             "components": [rect((0.5, 0.5), (300, y), (100, 64), (0, 0.5)),
                            label("", SMALL_SIZE, bold=True, alignment="MiddleLeft")]}]


TILT_ROW = "TiltRow"


def settings_rows():
    """The settings screen's rows, top to bottom: (object name, label, builder), where
    builder(path, y) gives the row's control at height y (a row's path is
    SETTINGS/<name>). Past four rows the screen gets a second column. The tilt
    sensitivity row shows only in the phone's input configuration."""
    here = "Canvas"  # SettingsScreen sits on the canvas, so it applies the choices at start

    def on_off(handler):
        return lambda path, y: [checkbox(path + "/Toggle", (364, y), [call(here, handler)])]

    def quality(path, y):
        return [chip(path + "/" + name, (x, y), (190, 80), caption,
                     [call(here, "SettingsScreen.On%sQualityChanged" % which)], path,
                     caption_size=SMALL_SIZE, context="quality")
                for name, caption, which, x in [("LowQuality", "LOW", "Low", 105),
                                                ("HighQuality", "HIGH", "High", 305)]]

    def volume(what, default):
        def build(path, y):
            where = path + "/Slider"
            release = [call(SOUND_FX, "SoundVolumes.Save")]
            if what == "Sfx":
                # Let go of the effects slider and hear how loud a click is now.
                release.append(call(where, "ButtonSound.PlaySound", arg=True))
            parts = slider(where, y, [call(SOUND_FX, "SoundVolumes.Set%sVolume" % what)],
                           release, 0, 1, default, scale=100, suffix="%")
            if what == "Sfx":
                parts[0]["components"].append({"type": "ButtonSound", "sound": "click"})
            return parts
        return build

    def tilt(path, y):
        # Left is the widest tilt (gentle steering), right the smallest (sensitive).
        return slider(path + "/Slider", y, [call(here, "SettingsScreen.OnTiltSensitivityChanged")],
                      [], 90, 15, 40, whole=True, suffix="°")

    return [("QualityRow", "Graphics", quality),
            ("FullScreenRow", "Full screen", on_off("SettingsScreen.OnFullScreenChanged")),
            ("BloomRow", "Bloom glow", on_off("SettingsScreen.OnBloomChanged")),
            ("FilmGrainRow", "Film grain", on_off("SettingsScreen.OnFilmGrainChanged")),
            ("MusicRow", "Music volume", volume("Music", 0.8)),
            ("EffectsRow", "Effects volume", volume("Sfx", 1)),
            ("MarkerRow", "Sphere marker", on_off("SettingsScreen.OnSphereMarkerChanged")),
            (TILT_ROW, "Tilt sensitivity", tilt)]


SOUND_FX = "SoundFX"


def sound_volumes_component():
    """SoundVolumes on the scene's SoundFX: it puts the volume sliders at the stored
    volumes."""
    return {"type": "SoundVolumes", "musicSlider": SETTINGS + "/MusicRow/Slider",
            "sfxSlider": SETTINGS + "/EffectsRow/Slider"}


def settings_screen_component():
    """The SettingsScreen of the canvas: the toggles and the tilt slider of the rows
    above."""
    return {"type": "SettingsScreen",
            "lowQuality": SETTINGS + "/QualityRow/LowQuality",
            "highQuality": SETTINGS + "/QualityRow/HighQuality",
            "fullScreen": SETTINGS + "/FullScreenRow/Toggle",
            "bloom": SETTINGS + "/BloomRow/Toggle",
            "filmGrain": SETTINGS + "/FilmGrainRow/Toggle",
            "sphereMarker": SETTINGS + "/MarkerRow/Toggle",
            "tiltSensitivity": SETTINGS + "/" + TILT_ROW + "/Slider"}


def settings_panel():
    """Graphics quality, full screen, bloom and film grain (and whatever rows are added
    to settings_rows), and wiping the saved data behind a confirmation. Back leads to the
    main menu before the level has started and to the pause panel after."""
    rows = settings_rows()
    columns = 1 if len(rows) <= 4 else 2
    width = 1000 if columns == 1 else 1760
    objects = []
    for i, (name, words, build) in enumerate(rows):
        column, line = divmod(i, 4)
        x = 0 if columns == 1 else (-440 if column == 0 else 440)
        y = 200 - 110 * line
        path = SETTINGS + "/" + name
        # Each row is a radio set of its own (only the quality row has more than one).
        objects.append({"name": name, "components": [rect((0.5, 0.5), (x, 0), (1000, 1080)),
                                                     {"type": "ToggleGroup"}],
                        "children": [row_label(name + "Label", (-400, y), words, width=400),
                                     *build(path, y)]})
    return panel("SettingsPanel", [
        card("SettingsCard", (width, 820), (0, 10)),
        {"name": "SettingsTitle", "components": [rect((0.5, 0.5), (0, 322), (900, 120)),
                                                 label("Settings", TITLE_SIZE, bold=True)]},
        *objects,
        button("WipeButton", (0.5, 0.5), (0, -300), (520, 100),
               [call(SETTINGS + "/WipeButton", "CrossFadeCanvasGroups.Activate")],
               "WIPE SAVED DATA", color=CORAL, icon="icon_warning",
               extra=[{"type": "CrossFadeCanvasGroups", "fromGroup": SETTINGS,
                       "toGroup": WIPE}]),
        back_button(SETTINGS, (-width / 2 + 60, 324)),
        language_name_button(SETTINGS + "/LanguageButton", (0.5, 0.5), (width / 2 - 230, 324),
                             (340, 90), SETTINGS),
    ], active=False, dim=0.55)


def wipe_panel():
    """The confirmation before wiping: KEEP goes back to the settings, WIPE deletes every
    stored choice and count and loads the level afresh."""
    return panel("WipePanel", [
        card("WipeCard", (820, 520)),
        image("WipeIcon", rect((0.5, 0.5), (0, 170), (80, 80)), "icon_warning", CORAL),
        {"name": "WipeTitle", "components": [rect((0.5, 0.5), (0, 80), (780, 100)),
                                             label("Wipe saved data?", BUTTON_SIZE, bold=True)]},
        {"name": "WipeWords", "components": [
            rect((0.5, 0.5), (0, -10), (760, 80)),
            label("Your spheres, settings and controls go for good.", SMALL_SIZE)]},
        button("KeepButton", (0.5, 0.5), (-180, -150), (320, 110),
               [call(WIPE + "/KeepButton", "CrossFadeCanvasGroups.Activate")], "KEEP",
               color=SLATE, extra=[{"type": "CrossFadeCanvasGroups", "fromGroup": WIPE,
                                    "toGroup": SETTINGS}]),
        button("ConfirmWipeButton", (0.5, 0.5), (180, -150), (320, 110),
               [call("Canvas", "panel_start.WipeSavedData")], "WIPE", color=CORAL),
    ], active=False, dim=0.55)


def start_panel():
    """The welcome of the very first start (panel_start shows it): how to fly and what to
    collect, on a card left of Play, and one button to close it (Play closes it too). It
    belongs to the main menu, so it goes and comes back with it, and leaves the menu free
    to click."""
    lines = [("icon_controls", "Take off, then steer:"), (None, "CONTROLS shows how"),
             ("icon_sphere", "Fly through every"), (None, "glowing sphere"),
             ("icon_fuel", "Spheres refill the tank:"), (None, "never let it run dry")]
    parts = [{"name": "WelcomeTitle",
              "components": [rect((0.5, 1), (0, -64), (560, 80), (0.5, 0.5)),
                             label("Welcome, pilot!", BUTTON_SIZE, bold=True)]}]
    for i, (icon, words) in enumerate(lines):
        y = -140 - 48 * i - 20 * (i // 2)
        if icon:
            parts.append(image("WelcomeIcon%d" % i, rect((0, 1), (44, y - 24), (52, 52),
                                                         (0, 0.5)), icon, CYAN))
        parts.append({"name": "WelcomeLine%d" % i,
                      "components": [rect((0, 1), (116, y), (460, 48), (0, 0.5)),
                                     label(words, BODY_SIZE, alignment="MiddleLeft")]})
    parts.append(button("WelcomeButton", (0.5, 0), (0, 76), (380, 110),
                        [call("Canvas", "panel_start.ClosePanel")], "LET'S FLY",
                        icon="icon_play"))
    return {"name": "StartPanel", "active": False,
            "components": [rect((0, 0.5), (60, 10), (600, 620), (0, 0.5)),
                           {"type": "Image", "sprite": "rounded", "color": list(NAVY),
                            "raycastTarget": False},
                           {"type": "CanvasGroup"}],
            "children": parts}


START = MENU + "/StartPanel"


def fail_menu():
    """Out of fuel: revive and fly on, or start the level again (flying at once), or go
    back to the level's menu."""
    secondary = (0.2, 0.26, 0.42, 1)
    fail = "Canvas/FailMenu/"
    return panel("FailMenu", [
        card("FailCard", (780, 560)),
        image("FailIcon", rect((0.5, 0.5), (0, 200), (72, 72)), "icon_fuel", CORAL),
        {"name": "FailTitle", "components": [rect((0.5, 0.5), (0, 110), (740, 120)),
                                             label("Out of fuel", TITLE_SIZE, bold=True)]},
        button("ReviveButton", (0.5, 0.5), (0, -40), (480, 140),
               [call("Level", "RevivePermissionProvider.RequestRevive")], "REVIVE",
               icon="icon_restart"),
        button("FailRestartButton", (0.5, 0.5), (-178, -190), (344, 104),
               [call(fail + "FailRestartButton", "RestartLevelButton.RestartAndPlay")],
               "RESTART", color=secondary, icon="icon_play",
               extra=[{"type": "RestartLevelButton"}]),
        button("FailMenuButton", (0.5, 0.5), (178, -190), (344, 104),
               [call(fail + "FailMenuButton", "RestartLevelButton.Restart")], "MENU",
               color=secondary, icon="icon_back", extra=[{"type": "RestartLevelButton"}]),
    ], active=False, dim=0.45)


def level_complete_banner():
    """Shown while the game slows down after the last sphere: the time, the spheres, the
    best time, and FINISH for a player who would stop here."""
    where = "Canvas/LevelCompleteBanner/"
    gold = (1, 0.92, 0.55, 1)
    banner = panel("LevelCompleteBanner", [
        card("CompleteCard", (940, 460), (0, 120)),
        image("CompleteIcon", rect((0.5, 0.5), (0, 300), (64, 64)), "icon_check", CYAN),
        {"name": "CompleteTitle", "components": [rect((0.5, 0.5), (0, 215), (900, 110)),
                                                 label("Level complete", TITLE_SIZE, bold=True)]},
        {"name": "CompleteTime", "components": [rect((0.5, 0.5), (0, 122), (700, 64)),
                                                label("", BUTTON_SIZE, bold=True)]},
        {"name": "CompleteSpheres", "components": [rect((0.5, 0.5), (0, 56), (700, 52)),
                                                   label("", BODY_SIZE)]},
        {"name": "CompleteBest", "components": [rect((0.5, 0.5), (0, -4), (700, 52)),
                                                label("", BODY_SIZE, gold, bold=True)]},
        # The game flies on to another level by itself; a player who would rather stop
        # here ends the flight on the game-completed screen (ExitButton.Home), whose HOME
        # leads back to the title and a level's menu. Only this button takes the pointer.
        button("FinishButton", (0.5, 0.5), (0, -200), (400, 104),
               [call(where + "FinishButton", "ExitButton.Home")], "FINISH", color=SLATE,
               icon="icon_check", extra=[{"type": "ExitButton"}]),
    ], active=False)
    return banner, {"type": "LevelCompleteBanner", "panel": "Canvas/LevelCompleteBanner",
                    "timeText": where + "CompleteTime", "spheresText": where + "CompleteSpheres",
                    "bestText": where + "CompleteBest"}


def reset_feedback():
    """The white flash before a crash's or a bound's reset, the line after it, and the
    component that drives both."""
    flash = image("ResetFlash", stretch(), "", WHITE, enabled=False)
    line = text("ResetLine", (0.5, 0.5), (0, 200), (1400, 90), "", BUTTON_SIZE,
                (1, 0.92, 0.55, 1), enabled=False, bold=True)
    return flash, line, {"type": "ResetFeedback", "flash": "Canvas/ResetFlash",
                           "line": "Canvas/ResetLine"}


def screenshot_toast():
    toast = {"name": "ScreenshotToast",
             "components": [rect((0.5, 0), (0, 60), (520, 80), (0.5, 0)),
                            {"type": "Image", "sprite": "pill", "color": list(NAVY),
                             "raycastTarget": False},
                            {"type": "CanvasGroup", "alpha": 0, "blocksPointer": False}],
             "children": [image("ToastIcon", rect((0, 0.5), (52, 0), (44, 44), (0.5, 0.5)),
                                "icon_check", CYAN),
                          {"name": "ToastWords",
                           "components": [stretch(0, (24, 0)),
                                          label("Screenshot saved", BODY_SIZE, bold=True)]}]}
    return toast, {"type": "ScreenshotToast", "toast": "Canvas/ScreenshotToast"}


# --- the phone's controls --------------------------------------------------------------------

MOBILE = "Canvas/MobileInput/MobileControls"
RECENTRE = "Canvas/PausePanel/RecentreButton"


def recentre_button():
    """Tilt steering's recentre, below the pause card: the way the phone is held now
    becomes level at once (R on a keyboard). Shown by the phone's controls in tilt mode
    only."""
    obj = button("RecentreButton", (0.5, 0.5), (0, -462), (400, 96),
                 [call(MOBILE, "TiltInputCalibration.Recentre")], "RECENTRE",
                 color=(0.2, 0.26, 0.42, 1), icon="icon_restart",
                 extra=[{"type": "KeyButton", "keys": ["R"]}])
    obj["active"] = False
    return obj


def touch_controls():
    """The touch stick: a clear touch area over the left half of the screen, below the
    HUD's top row (and drawn beneath the HUD and the menus, which take their own taps);
    the base ring and its handle appear where the finger goes down."""
    area = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
            "pivot": [0, 0], "anchoredPosition": [0, 0], "sizeDelta": [0, -200]}
    stick = {"type": "AirplaneTouchControl", "horizontalAxisName": "Roll",
             "verticalAxisName": "Pitch", "baseImage": MOBILE + "/TouchControls/StickBase",
             "handleImage": MOBILE + "/TouchControls/StickBase/StickHandle",
             "maxHandleDistance": 100}
    handle = image("StickHandle", rect((0.5, 0.5), (0, 0), (120, 120)), "circle",
                   (1, 1, 1, 0.85), enabled=False)
    base = image("StickBase", rect((0, 0), (0, 0), (260, 260), (0.5, 0.5)), "ring",
                 (1, 1, 1, 0.55), children=[handle], enabled=False)
    obj = image("TouchControls", area, "", (1, 1, 1, 0), children=[base], raycast=True)
    obj["components"].append(stick)
    obj["active"] = False
    return obj


TILT_HINT = MOBILE + "/TiltControls/TiltHint"


def tilt_controls():
    """Tilt steering: the tilt input feeding "Roll", and a hint at the foot of the screen
    (below the pause panel's RECENTRE) that the level shows a moment after take-off, when
    steering begins, and that then fades."""
    hint = image("TiltHint", rect((0.5, 0), (0, 30), (560, 72), (0.5, 0)), "pill", NAVY,
                 children=[{"name": "TiltHintLabel",
                            "components": [stretch(),
                                           label("Tilt to steer", SMALL_SIZE, bold=True)]}])
    hint["components"] += [{"type": "CompositeImage"},
                           {"type": "HideAfterDelay", "delay": 6, "fadeSeconds": 1.5}]
    hint["active"] = False
    return {"name": "TiltControls", "active": False,
            "components": [stretch(), {"type": "TiltInput", "axisName": "Roll",
                                       "tiltAroundAxis": "ForwardAxis",
                                       "fullTiltAngle": 40}],
            "children": [hint]}


def calibration_popup():
    popup = image("CalibrationPopup", rect((0.5, 0.5), (0, 260), (980, 180)), "rounded", NAVY,
                  children=[{"name": "CalibrationTitle",
                             "components": [rect((0.5, 1), (0, -50), (900, 60), (0.5, 0.5)),
                                            label("Hold your phone the way you like to fly",
                                                  BODY_SIZE, bold=True)]},
                            {"name": "CalibrationWords",
                             "components": [rect((0.5, 0), (0, 50), (900, 48), (0.5, 0.5)),
                                            label("That will be level flight", SMALL_SIZE,
                                                  CYAN)]}])
    popup["components"].append({"type": "CompositeImage"})
    popup["active"] = False
    return popup


def mobile_input():
    """The phone's controls, under a branch that shows only in the mobile input
    configuration (a phone, or --touch): the touch stick or the tilt input as the controls
    panel says, the calibration popup, and the keyboard help hidden instead."""
    controls = {"name": "MobileControls",
                "components": [stretch(),
                               {"type": "MobileInputUIActivator",
                                "tiltUIElements": [MOBILE + "/TiltControls", RECENTRE],
                                "touchUIElements": [MOBILE + "/TouchControls"]},
                               {"type": "TiltInputCalibration",
                                "calibrationTarget": MOBILE + "/TiltControls",
                                "calibrationPopup": MOBILE + "/CalibrationPopup",
                                "delayAfterStartPlay": 8}],
                "children": [touch_controls(), tilt_controls(), calibration_popup()]}
    return {"name": "MobileInput",
            "components": [stretch(),
                           {"type": "MobileInputDependentContent", "_inputMode": "MobileInput",
                            "_childrenOfThisObject": True},
                           {"type": "MobileInputDependentContent",
                            "_inputMode": "StandaloneInput",
                            "_content": [MENU + "/Instructions"]},
                           # Tilt sensitivity means something only where tilt steers.
                           {"type": "MobileInputDependentContent", "_inputMode": "MobileInput",
                            "_content": [SETTINGS + "/" + TILT_ROW]}],
            "children": [controls]}


def level_canvas(level):
    """The canvas of a level: the main menu, the HUD, the take-off banner, the pause,
    controls, settings, wipe and fail panels and the first-start welcome, with the menu's
    fade-in and fade-out, the quality, the settings screen and the welcome's counter on
    the canvas."""
    refs = menu_references()
    # Shown a moment after take-off by the level's ActivateOnTakeOff.
    banner = text("GoalBanner", (0.5, 1), (0, -150), (1400, 90),
                  "Fly through all %d spheres!" % len(level["spheres"]), BUTTON_SIZE,
                  (1, 0.92, 0.55, 1), bold=True)
    banner["active"] = False
    # Read once, then out of the way of the view.
    banner["components"].append({"type": "HideAfterDelay", "delay": 4, "fadeSeconds": 1,
                                 "realTime": True})
    complete, complete_comp = level_complete_banner()
    flash, line, feedback_comp = reset_feedback()
    toast, toast_comp = screenshot_toast()
    return with_button_sounds([{
        "name": "Canvas",
        "components": [{"type": "Canvas"},
                       {"type": "MenuFadeInController", "mainMenu": MENU, **refs},
                       {"type": "MenuFadeOutController", **refs},
                       complete_comp, feedback_comp, toast_comp,
                       {"type": "MainMenu"}, settings_screen_component(),
                       {"type": "panel_start", "Panel": START},
                       # One reminder pending, a day after the latest start.
                       {"type": "Notification"}],
        # The flash whitens the view under the HUD; the line sits over it.
        "children": [mobile_input(), main_menu(level), flash, *hud(level), banner, line,
                     complete, pause_panel(), controls_panel(), settings_panel(), wipe_panel(),
                     fail_menu(), language_panel(), toast]}])[0]


# --- what the platform services put over the canvas (content/prefabs) -------------------------


def ad_card():
    """The stand-in rewarded ad: a dark full-screen layer that takes the pointer, the ad
    itself (a click on it counts as a click on the ad), a countdown and a close button that
    unlocks when it ends. Paths are from the prefab's root."""
    body = image("AdBody", rect((0.5, 0.5), (0, -20), (1100, 620)), "rounded",
                 (0.12, 0.42, 0.62, 1), raycast=True, children=[
                     image("AdLogo", rect((0.5, 0.5), (0, 110), (200, 200)), "logo"),
                     {"name": "AdHeadline",
                      "components": [rect((0.5, 0.5), (0, -60), (1000, 110)),
                                     label("Paperwing Premium Skies", 72, bold=True)]},
                     {"name": "AdTagline",
                      "components": [rect((0.5, 0.5), (0, -160), (1000, 56)),
                                     label("Brighter clouds, longer trails. Click to learn more!",
                                           BODY_SIZE)]},
                     {"name": "AdBadge",
                      "components": [rect((0, 1), (24, -20), (80, 44), (0, 1)),
                                     {"type": "Image", "sprite": "pill", "color": list(ORANGE),
                                      "raycastTarget": False}],
                      "children": [{"name": "AdBadgeLabel",
                                    "components": [stretch(),
                                                   label("AD", SMALL_SIZE, NAVY_SOLID, bold=True,
                                                         shadow=0)]}]}])
    body["components"].append({"type": "Button", "onClick": []})
    close = button("AdCloseButton", (0.5, 0.5), (430, 390), (240, 96), [], "5",
                   color=NAVY_SOLID, icon="icon_close", caption_size=BODY_SIZE)
    return {"name": "AdCard",
            "components": [stretch(), {"type": "Image", "color": [0.02, 0.03, 0.08, 0.92]},
                           {"type": "CanvasGroup"},
                           {"type": "AdCard", "countdownText": "AdCountdown", "body": "AdBody",
                            "closeButton": "AdCloseButton",
                            "closeCaption": "AdCloseButton/AdCloseButtonCaption"}],
            "children": [
                {"name": "AdTitle", "components": [rect((0.5, 1), (0, -70), (1000, 80),
                                                        (0.5, 0.5)),
                                                   label("Advertisement", BODY_SIZE, CYAN,
                                                         bold=True)]},
                body,
                {"name": "AdCountdown", "components": [rect((0.5, 0), (0, 90), (900, 64),
                                                            (0.5, 0.5)),
                                                       label("Reward in 5 s", BODY_SIZE,
                                                             bold=True)]},
                close]}


def leaderboard_card():
    """The local leaderboard: the player, then the best scores with their dates; closed by
    its button or Esc."""
    return {"name": "LeaderboardCard",
            "components": [stretch(), {"type": "Image", "color": [0, 0, 0, 0.55]},
                           {"type": "CanvasGroup"},
                           {"type": "LeaderboardCard", "playerText": "LeaderboardPlayer",
                            "rowsText": "LeaderboardRows",
                            "closeButton": "LeaderboardCloseButton"}],
            "children": [
                image("LeaderboardPanelShadow", rect((0.5, 0.5), (0, -8), (980, 800)),
                      "soft_shadow", SHADOW,
                      children=[image("LeaderboardPanel", rect((0.5, 0.5), (0, 8), (940, 760)),
                                      "rounded", NAVY_SOLID)]),
                image("LeaderboardIcon", rect((0.5, 0.5), (-330, 292), (72, 72)),
                      "icon_leaderboard", CYAN),
                {"name": "LeaderboardTitle",
                 "components": [rect((0.5, 0.5), (30, 292), (600, 110)),
                                label("Leaderboard", TITLE_SIZE, bold=True)]},
                {"name": "LeaderboardPlayer",
                 "components": [rect((0.5, 0.5), (0, 200), (820, 56)),
                                label("", BODY_SIZE, CYAN, bold=True)]},
                {"name": "LeaderboardRows",
                 "components": [rect((0.5, 0.5), (0, -90), (820, 480)),
                                label("", SMALL_SIZE, alignment="UpperLeft")]},
                round_button("LeaderboardCloseButton", (0.5, 0.5), (402, 312), 96, [],
                             "icon_close")]}


def toast():
    """A short message low on the screen that lets the pointer through."""
    return {"name": "Toast",
            "components": [rect((0.5, 0), (0, 300), (1000, 96), (0.5, 0.5)),
                           {"type": "CanvasGroup", "blocksPointer": False},
                           {"type": "Image", "sprite": "pill", "color": list(NAVY_SOLID),
                            "raycastTarget": False},
                           {"type": "Toast", "messageText": "ToastText"}],
            "children": [{"name": "ToastText",
                          "components": [stretch(), label("", BODY_SIZE, bold=True)]}]}


SERVICE_PREFABS = {"AdCard": ad_card, "LeaderboardCard": leaderboard_card, "Toast": toast}
