// What the page tests measure of a page in any engine: the screens of a class's laptops and
// projectors and the browsers' zoom steps; and, run in the page, the sizes of its text, whether
// the parts a student typing needs are in view, and what the site's worker keeps and lets by.

export const kScreens = [[1024, 768], [1280, 800], [1366, 768], [1920, 1080]];
export const kLaptops = [[1366, 768], [1280, 800], [1024, 768]];
export const kZooms = [1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3];

// A screen of width × height device pixels at `zoom`: the browser's zoom makes the viewport
// smaller in CSS pixels and each CSS pixel larger.
export const zoomed = (width, height, zoom) => ({ width: Math.round(width / zoom),
  height: Math.round(height / zoom), deviceScaleFactor: zoom });

export const percent = (zoom) => `${Math.round(zoom * 100)} %`;

// In the page: the sizes of the window's text, the title, the status, the buttons and the prose,
// in device pixels.
export function textSizes() {
  const px = (selector) => parseFloat(getComputedStyle(document.querySelector(selector)).fontSize) *
    window.devicePixelRatio;
  return { cell: px(".screen"), title: px(".title"), status: px("#status"),
    button: px("#toggle-panel"), prose: px(".intro p") };
}

// In the page: whether each element is in the viewport and not covered there (the middle of it
// is the element's own), and, while the caret shows, whether it stands above the dock, which
// stays over the page's foot.
export function inView(selectors) {
  const shown = (element) => {
    const box = element.getBoundingClientRect();
    if (box.width === 0 || box.top < 0 || box.bottom > innerHeight + 0.5 || box.left < 0 ||
      box.right > innerWidth + 0.5) return false;
    const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return hit !== null && (element === hit || element.contains(hit));
  };
  const seen = Object.fromEntries(selectors.map((s) => [s, shown(document.querySelector(s))]));
  const caret = document.querySelector(".caret");
  if (!caret.hidden) {
    const box = caret.getBoundingClientRect();
    const dock = document.querySelector(".dock");
    const floor = dock ? dock.getBoundingClientRect().top : innerHeight;
    seen.caret = box.top >= 0 && box.bottom <= floor;
  }
  return seen;
}

// Checks that the window's text never shrinks from one zoom step to the next, and is never
// smaller than the prose: `seen`, the text sizes (textSizes) at each of kZooms, in order.
export function assertZoomOnlyGrows(assert, seen) {
  for (const [index, measure] of seen.entries()) {
    const label = percent(kZooms[index]);
    assert.ok(measure.cell >= measure.prose - 0.01,
      `${label}: the window's ${measure.cell} px, the prose's ${measure.prose} px`);
    if (index > 0) {
      assert.ok(measure.cell >= seen[index - 1].cell - 0.01,
        `${label}: ${measure.cell} px, ${seen[index - 1].cell} px at ${percent(kZooms[index - 1])}`);
    }
  }
}

// In the page: the addresses that the site's caches hold.
export async function keptAddresses() {
  const urls = [];
  for (const name of await caches.keys()) {
    if (!name.startsWith("senarai ")) continue;
    for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
  }
  return urls;
}

// In the page: the data of the app beside the site (at /lain/), or the name of the error when it
// has not come within 4.5 seconds, longer than the site's worker waits for its own files.
export async function otherAppsData() {
  try {
    return await (await fetch("/lain/data.json", { signal: AbortSignal.timeout(4500) })).text();
  } catch (error) {
    return error.name;
  }
}
