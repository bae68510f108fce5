'use strict';

// The lobby's pictures: a tile for each game and a picture for each tab, drawn here as SVG (the
// terminal renders SVG with its own fonts, so the names come out in its Poppins). Plain shapes,
// gradients and text only: the terminal's SVG renderer is of the Tiny profile (no filters).

const TAU = Math.PI * 2;
const f = (n) => Math.round(n * 100) / 100;

function polar(cx, cy, r, a) {
  return [f(cx + r * Math.sin(a)), f(cy - r * Math.cos(a))];
}

// A ring segment from angle a0 to a1 (clockwise from the top) between radii r0 and r1.
function segment(cx, cy, r0, r1, a0, a1, fill) {
  const [x0, y0] = polar(cx, cy, r1, a0);
  const [x1, y1] = polar(cx, cy, r1, a1);
  const [x2, y2] = polar(cx, cy, r0, a1);
  const [x3, y3] = polar(cx, cy, r0, a0);
  return `<path d="M${x0} ${y0} A${r1} ${r1} 0 0 1 ${x1} ${y1} L${x2} ${y2} A${r0} ${r0} 0 0 0 ${x3} ${y3} Z" fill="${fill}"/>`;
}

const defs = (from, to) => `<defs>
<linearGradient id="bg" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="${from}"/><stop offset="1" stop-color="${to}"/></linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff1b0"/><stop offset="0.45" stop-color="#f2c14e"/><stop offset="1" stop-color="#8a5a08"/></linearGradient>
<linearGradient id="goldText" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fffbe6"/><stop offset="0.55" stop-color="#ffd45a"/><stop offset="1" stop-color="#c88a10"/></linearGradient>
<linearGradient id="ribbon" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e8303a"/><stop offset="1" stop-color="#7a0610"/></linearGradient>
<radialGradient id="glow" cx="0.5" cy="0.42" r="0.6"><stop offset="0" stop-color="#ffb060" stop-opacity="0.55"/><stop offset="1" stop-color="#ffb060" stop-opacity="0"/></radialGradient>
<radialGradient id="hub" cx="0.45" cy="0.4" r="0.6"><stop offset="0" stop-color="#ff5a50"/><stop offset="1" stop-color="#5c050b"/></radialGradient>
</defs>`;

function backdrop(w, h) {
  let rays = '';
  for (let i = 0; i < 18; i += 1) {
    const a0 = (i / 18) * TAU;
    const a1 = a0 + TAU / 36;
    const [x0, y0] = polar(w / 2, h * 0.42, w, a0);
    const [x1, y1] = polar(w / 2, h * 0.42, w, a1);
    rays += `<path d="M${w / 2} ${f(h * 0.42)} L${x0} ${y0} L${x1} ${y1} Z" fill="#ffe0a0" fill-opacity="0.07"/>`;
  }
  return `<rect width="${w}" height="${h}" rx="26" fill="url(#bg)"/>
<rect width="${w}" height="${h}" rx="26" fill="url(#glow)"/>${rays}`;
}

function frame(w, h) {
  return `<rect x="5" y="5" width="${w - 10}" height="${h - 10}" rx="22" fill="none" stroke="url(#gold)" stroke-width="8"/>
<rect x="15" y="15" width="${w - 30}" height="${h - 30}" rx="15" fill="none" stroke="#3a2200" stroke-width="2" stroke-opacity="0.7"/>`;
}

// The game's name on a red ribbon with a gold edge, in gold letters with a dark outline.
function title(w, y, text, size) {
  const rw = w * 0.86;
  const x = (w - rw) / 2;
  const rh = size * 1.55;
  return `<path d="M${f(x - 14)} ${f(y + rh * 0.15)} L${f(x)} ${f(y + rh * 0.5)} L${f(x - 14)} ${f(y + rh * 0.85)} L${f(x + 20)} ${f(y + rh)} L${f(x + rw - 20)} ${f(y + rh)} L${f(x + rw + 14)} ${f(y + rh * 0.85)} L${f(x + rw)} ${f(y + rh * 0.5)} L${f(x + rw + 14)} ${f(y + rh * 0.15)} L${f(x + rw - 20)} ${f(y)} L${f(x + 20)} ${f(y)} Z" fill="url(#ribbon)" stroke="url(#gold)" stroke-width="4"/>
<text x="${w / 2}" y="${f(y + rh * 0.5 + size * 0.36 + 2)}" font-family="Poppins" font-weight="900" font-size="${size}" text-anchor="middle" fill="#000000" fill-opacity="0.55">${text}</text>
<text x="${w / 2}" y="${f(y + rh * 0.5 + size * 0.36)}" font-family="Poppins" font-weight="900" font-size="${size}" text-anchor="middle" fill="url(#goldText)" stroke="#2a1000" stroke-width="${f(size * 0.07)}">${text}</text>`;
}

// Three number wheels inside each other, red, green and purple, with their digits.
function numberWheels(cx, cy, r) {
  const rings = [
    { r1: r, r0: r * 0.72, a: '#c8101e', b: '#1c1012' },
    { r1: r * 0.72, r0: r * 0.47, a: '#148a3c', b: '#141210' },
    { r1: r * 0.47, r0: r * 0.24, a: '#6a1b9a', b: '#16101c' },
  ];
  const order = [[1, 0, 9, 6, 8, 5, 4, 7, 2, 3], [8, 7, 6, 5, 4, 9, 3, 2, 0, 1], [1, 0, 9, 8, 7, 6, 5, 4, 3, 2]];
  let out = `<circle cx="${cx}" cy="${cy}" r="${f(r * 1.16)}" fill="url(#gold)"/>
<circle cx="${cx}" cy="${cy}" r="${f(r * 1.08)}" fill="#2a0206"/>`;
  for (let i = 0; i < 24; i += 1) {
    const [x, y] = polar(cx, cy, r * 1.04, (i / 24) * TAU);
    out += `<circle cx="${x}" cy="${y}" r="${f(r * 0.028)}" fill="${i % 2 ? '#ffbe50' : '#fff8d2'}"/>`;
  }
  rings.forEach((ring, k) => {
    for (let d = 0; d < 10; d += 1) {
      const a0 = ((d - 0.5) / 10) * TAU;
      out += segment(cx, cy, ring.r0, ring.r1, a0, a0 + TAU / 10, d % 2 ? ring.b : ring.a);
    }
    out += `<circle cx="${cx}" cy="${cy}" r="${f(ring.r1)}" fill="none" stroke="url(#gold)" stroke-width="${f(r * 0.025)}"/>`;
    const size = (ring.r1 - ring.r0) * 0.62;
    for (let d = 0; d < 10; d += 1) {
      const [x, y] = polar(cx, cy, (ring.r0 + ring.r1) / 2, (d / 10) * TAU);
      out += `<text x="${x}" y="${f(y + size * 0.36)}" font-family="Poppins" font-weight="900" font-size="${f(size)}" text-anchor="middle" fill="#fff5cd" stroke="#200800" stroke-width="1">${order[k][d]}</text>`;
    }
  });
  out += `<circle cx="${cx}" cy="${cy}" r="${f(r * 0.24)}" fill="url(#hub)" stroke="url(#gold)" stroke-width="${f(r * 0.03)}"/>`;
  // The pointer at the top.
  const top = cy - r * 1.12;
  out += `<path d="M${cx} ${f(top + r * 0.16)} L${f(cx - r * 0.09)} ${f(top - r * 0.02)} L${f(cx + r * 0.09)} ${f(top - r * 0.02)} Z" fill="#e82a2a" stroke="url(#gold)" stroke-width="3"/>`;
  return out;
}

const SUITS = {
  heart: 'M0 -0.3 C-0.2 -0.75 -0.95 -0.45 -0.55 0.1 L0 0.7 L0.55 0.1 C0.95 -0.45 0.2 -0.75 0 -0.3 Z',
  spade: 'M0 -0.75 C-0.3 -0.3 -0.95 0 -0.55 0.4 C-0.3 0.6 -0.1 0.45 -0.05 0.35 L-0.2 0.75 L0.2 0.75 L0.05 0.35 C0.1 0.45 0.3 0.6 0.55 0.4 C0.95 0 0.3 -0.3 0 -0.75 Z',
  diamond: 'M0 -0.75 L0.55 0 L0 0.75 L-0.55 0 Z',
  club: 'M0 -0.75 C-0.28 -0.75 -0.32 -0.38 -0.16 -0.2 C-0.45 -0.35 -0.75 -0.1 -0.62 0.18 C-0.5 0.42 -0.18 0.36 -0.06 0.2 L-0.2 0.75 L0.2 0.75 L0.06 0.2 C0.18 0.36 0.5 0.42 0.62 0.18 C0.75 -0.1 0.45 -0.35 0.16 -0.2 C0.32 -0.38 0.28 -0.75 0 -0.75 Z',
};
const SUIT_COLOUR = { heart: '#d0101e', diamond: '#d0101e', spade: '#101010', club: '#101010' };

function suit(name, x, y, size) {
  return `<path transform="translate(${f(x)} ${f(y)}) scale(${f(size)})" d="${SUITS[name]}" fill="${SUIT_COLOUR[name]}"/>`;
}

// One face card, centred on (x, y), turned by `angle` degrees.
function card(x, y, w, h, angle, rank, suitName) {
  const colour = SUIT_COLOUR[suitName];
  return `<g transform="translate(${f(x)} ${f(y)}) rotate(${angle})">
<rect x="${f(-w / 2 + 3)}" y="${f(-h / 2 + 4)}" width="${w}" height="${h}" rx="${f(w * 0.1)}" fill="#000000" fill-opacity="0.35"/>
<rect x="${f(-w / 2)}" y="${f(-h / 2)}" width="${w}" height="${h}" rx="${f(w * 0.1)}" fill="#fffaf0" stroke="url(#gold)" stroke-width="3"/>
<rect x="${f(-w / 2 + w * 0.12)}" y="${f(-h / 2 + h * 0.2)}" width="${f(w * 0.76)}" height="${f(h * 0.6)}" rx="6" fill="none" stroke="${colour}" stroke-opacity="0.35" stroke-width="2"/>
<text x="${f(-w / 2 + w * 0.16)}" y="${f(-h / 2 + h * 0.2)}" font-family="Poppins" font-weight="900" font-size="${f(w * 0.26)}" text-anchor="middle" fill="${colour}">${rank}</text>
<text x="0" y="${f(h * 0.1)}" font-family="Poppins" font-weight="900" font-size="${f(w * 0.52)}" text-anchor="middle" fill="${colour}">${rank}</text>
${suit(suitName, 0, h * 0.28, w * 0.16)}
${suit(suitName, -w / 2 + w * 0.16, -h / 2 + h * 0.3, w * 0.09)}
</g>`;
}

function fan(cx, cy, w, h, cards, spread) {
  let out = '';
  cards.forEach(([rank, s], i) => {
    const k = i - (cards.length - 1) / 2;
    const angle = k * spread;
    const a = (angle * Math.PI) / 180;
    out += card(cx + Math.sin(a) * h * 0.55, cy - Math.cos(a) * h * 0.55 + h * 0.55, w, h, f(angle), rank, s);
  });
  return out;
}

// An outer ring of ranks and an inner ring of suits, the card-wheel game's wheel.
function cardWheel(cx, cy, r) {
  const ranks = ['J', 'Q', 'K'];
  const suits = ['heart', 'spade', 'diamond', 'club'];
  let out = `<circle cx="${cx}" cy="${cy}" r="${f(r * 1.12)}" fill="url(#gold)"/>`;
  for (let i = 0; i < 12; i += 1) {
    const a0 = ((i - 0.5) / 12) * TAU;
    out += segment(cx, cy, r * 0.62, r * 1.04, a0, a0 + TAU / 12, i % 2 ? '#2a0a40' : '#7a1ab0');
    const [x, y] = polar(cx, cy, r * 0.83, (i / 12) * TAU);
    out += `<text x="${x}" y="${f(y + r * 0.08)}" font-family="Poppins" font-weight="900" font-size="${f(r * 0.22)}" text-anchor="middle" fill="#fff1b0" stroke="#200030" stroke-width="1">${ranks[i % 3]}</text>`;
  }
  out += `<circle cx="${cx}" cy="${cy}" r="${f(r * 0.62)}" fill="#fffaf0" stroke="url(#gold)" stroke-width="${f(r * 0.04)}"/>`;
  for (let i = 0; i < 4; i += 1) {
    const [x, y] = polar(cx, cy, r * 0.38, (i / 4) * TAU + TAU / 8);
    out += suit(suits[i], x, y, r * 0.15);
  }
  out += `<circle cx="${cx}" cy="${cy}" r="${f(r * 0.16)}" fill="url(#hub)" stroke="url(#gold)" stroke-width="3"/>`;
  return out;
}

// A crown over the joker wheel.
function crown(cx, y, w) {
  const h = w * 0.55;
  const x = cx - w / 2;
  return `<path d="M${f(x)} ${f(y + h)} L${f(x)} ${f(y + h * 0.25)} L${f(x + w * 0.25)} ${f(y + h * 0.6)} L${f(cx)} ${f(y)} L${f(x + w * 0.75)} ${f(y + h * 0.6)} L${f(x + w)} ${f(y + h * 0.25)} L${f(x + w)} ${f(y + h)} Z" fill="url(#gold)" stroke="#6a4000" stroke-width="2"/>
<circle cx="${f(cx)}" cy="${f(y + h * 0.72)}" r="${f(w * 0.07)}" fill="#e82a2a"/>`;
}

// Each card tile carries the title its game's own tab and tickets show, whatever the lobby's
// sub-game name that picks the game.
const ART = {
  rerura_zodaru: {
    w: 400, h: 400, from: '#4a0614', to: '#100206',
    body: (w, h) => numberWheels(w / 2, h * 0.42, h * 0.27) + title(w, h * 0.74, 'RERURA ZODARU', 34),
  },
  ruror12: {
    w: 400, h: 400, from: '#08402a', to: '#041a10',
    body: (w, h) => fan(w / 2, h * 0.4, 100, 144, [['J', 'club'], ['Q', 'heart'], ['K', 'spade'], ['Q', 'diamond'], ['J', 'heart']], 15)
      + `<circle cx="${w * 0.85}" cy="${h * 0.13}" r="34" fill="url(#gold)"/><circle cx="${w * 0.85}" cy="${h * 0.13}" r="28" fill="#7a0610"/>`
      + `<text x="${w * 0.85}" y="${h * 0.13 + 11}" font-family="Poppins" font-weight="900" font-size="30" text-anchor="middle" fill="#fff1b0">12</text>`
      + title(w, h * 0.74, 'QUORLO JOKER', 36),
  },
  quorlo_joker: {
    w: 400, h: 400, from: '#301060', to: '#0c0420',
    body: (w, h) => cardWheel(w / 2, h * 0.44, h * 0.24) + crown(w / 2, h * 0.08, 74) + title(w, h * 0.74, 'ZODIR IDIZ', 38),
  },
  tab_wheels: {
    w: 320, h: 240, from: '#7a0010', to: '#2a0006',
    body: (w, h) => numberWheels(w / 2, h * 0.38, h * 0.21) + title(w, h * 0.7, 'WHEELS', 34),
  },
  tab_cards: {
    w: 320, h: 240, from: '#00306a', to: '#001028',
    body: (w, h) => fan(w / 2, h * 0.38, 62, 90, [['J', 'spade'], ['Q', 'heart'], ['K', 'diamond']], 16) + title(w, h * 0.7, 'CARDS', 34),
  },
};

function lobbySvg(name) {
  const art = ART[name];
  if (!art) return null;
  const { w, h } = art;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">
${defs(art.from, art.to)}
${backdrop(w, h)}
${art.body(w, h)}
${frame(w, h)}
</svg>
`;
}

module.exports = { lobbySvg, names: Object.keys(ART) };
