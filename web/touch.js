// Touch controls, shown once the screen is touched: a stick where the left thumb lands (walking
// as a pad's left stick does, through the engine's pad mapper), a drag on the right half that moves the aim
// (lifting the finger attacks there), an ability button, a pause button, and the hero buttons
// while the title is up. All of it reaches the game as the keys and clicks of a keyboard and a
// mouse, so a touch run is recorded and replayed like any other.
'use strict';
const inkTouch = (() => {
  const STICK_RADIUS = 44;  // CSS pixels from the centre to a full tilt
  const AIM_GAIN = 1.5;     // the aim moves this many times as far as the finger
  const el = (id) => document.getElementById(id);
  const running = () => window.Module && Module.calledRun && !inkPage.ended;
  let stick = null, aim = null;  // the touches that hold them: {id, x, y}
  let titleTimer = 0;

  // A phone or tablet: its layout and words from the start, its controls from the first touch.
  function coarse() { return navigator.maxTouchPoints > 0 && matchMedia('(pointer: coarse)').matches; }

  function use() {
    document.body.classList.add('touch', 'touch-used');
    if (titleTimer) return;
    // The hero buttons follow the title: asked a few times a second, a call that only looks.
    let hinted = false;
    titleTimer = setInterval(() => {
      if (!running()) return;
      const title = !!Module._ink_on_title();
      el('heroes').classList.toggle('hidden', !title);
      // The first run on a touch screen says once how to play, for a few seconds.
      if (!title && !hinted && Module._ink_frame_count() > 0) {
        hinted = true;
        el('touch-hint').classList.remove('hidden');
        setTimeout(() => el('touch-hint').classList.add('hidden'), 5000);
      }
    }, 250);
  }

  function place(node, x, y) {
    const r = el('stage').getBoundingClientRect();
    node.style.left = `${x - r.left}px`;
    node.style.top = `${y - r.top}px`;
  }

  function moveStick(t) {
    let dx = t.clientX - stick.x, dy = t.clientY - stick.y;
    const length = Math.hypot(dx, dy);
    if (length > STICK_RADIUS) { dx *= STICK_RADIUS / length; dy *= STICK_RADIUS / length; }
    el('stick-knob').style.transform = `translate(${dx}px, ${dy}px)`;
    Module._ink_touch_stick(dx / STICK_RADIUS, dy / STICK_RADIUS);
  }

  function start(e) {
    use();
    if (!running()) return;
    e.preventDefault();  // no mouse events made up from the touch, no scrolling, no zoom
    const half = el('stage').getBoundingClientRect();
    for (const t of e.changedTouches) {
      const left = t.clientX < half.left + half.width / 2;
      if (left && !stick) {
        stick = {id: t.identifier, x: t.clientX, y: t.clientY};
        place(el('stick'), t.clientX, t.clientY);
        el('stick').classList.add('held');
        moveStick(t);
      } else if (!left && !aim) {
        aim = {id: t.identifier, x: t.clientX, y: t.clientY};
        place(el('aim-spot'), t.clientX, t.clientY);
        el('aim-spot').classList.add('held');
        Module._ink_touch_aim(0, 0, 0);
      }
    }
  }

  function move(e) {
    if (!running()) return;
    e.preventDefault();
    for (const t of e.changedTouches) {
      if (stick && t.identifier === stick.id) moveStick(t);
      if (aim && t.identifier === aim.id) {
        Module._ink_touch_aim(1, (t.clientX - aim.x) * AIM_GAIN, (t.clientY - aim.y) * AIM_GAIN);
      }
    }
  }

  function letGoStick() {
    stick = null;
    el('stick').classList.remove('held');
    el('stick-knob').style.transform = '';
    Module._ink_touch_stick(0, 0);
  }

  function letGoAim(attack) {
    aim = null;
    el('aim-spot').classList.remove('held');
    Module._ink_touch_aim(attack ? 2 : 3, 0, 0);
  }

  // A lifted finger lets go; a cancelled one (the browser took the touch) lets go without attacking.
  function end(e) {
    if (!running()) return;
    e.preventDefault();
    for (const t of e.changedTouches) {
      if (stick && t.identifier === stick.id) letGoStick();
      if (aim && t.identifier === aim.id) letGoAim(e.type === 'touchend');
    }
  }

  // A button held as a key: down when touched, up when let go.
  function keyButton(button, code) {
    const press = (down) => (e) => {
      e.preventDefault();
      e.stopPropagation();
      use();
      if (running()) Module.ccall('ink_key', null, ['string', 'number'], [code, down ? 1 : 0]);
    };
    button.addEventListener('touchstart', press(true), {passive: false});
    button.addEventListener('touchend', press(false), {passive: false});
    button.addEventListener('touchcancel', press(false), {passive: false});
  }

  function wire() {
    if (coarse()) document.body.classList.add('touch');
    const stage = el('stage');
    stage.addEventListener('touchstart', start, {passive: false});
    stage.addEventListener('touchmove', move, {passive: false});
    stage.addEventListener('touchend', end, {passive: false});
    stage.addEventListener('touchcancel', end, {passive: false});
    for (const b of document.querySelectorAll('#heroes button')) keyButton(b, b.dataset.code);
    keyButton(el('pause-touch'), 'F10');
    el('ability-touch').addEventListener('touchstart', (e) => {
      e.preventDefault();
      e.stopPropagation();
      if (running()) Module._ink_touch_ability();
    }, {passive: false});
    // Turned upright, the picture is covered by the request to turn it back: the game pauses.
    matchMedia('(orientation: portrait)').addEventListener('change', (e) => {
      if (e.matches && document.body.classList.contains('touch') && running()) Module._ink_hidden();
    });
    // A lost page lets go of the stick and the aim (the engine lets go of their keys).
    window.addEventListener('blur', () => {
      if (!running()) return;
      if (stick) letGoStick();
      if (aim) letGoAim(false);
    });
  }

  return {wire, coarse, AIM_GAIN, STICK_RADIUS};
})();
